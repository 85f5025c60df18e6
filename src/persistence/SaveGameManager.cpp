/*
 * Keeps the list of save handlers and moves their envelopes to and from the encrypted store.
 * Handlers may register before the store is open; CreateOrLoadSaveData then opens it, gives them
 * their data and enables saving. SaveGame collects envelopes from dirty handlers into the store
 * before persisting it. Walks over the handlers use a copy of the list, since a handler's call may
 * change the registry.
 */
#include "src/persistence/SaveGameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "src/persistence/SaveDataExtensions.h"
#include "src/persistence/SaveLog.h"

namespace {

// One pointer shared by all managers, null while no handler is being given data.
SaveGameManager*& LoadingManager() {
    static SaveGameManager* manager = nullptr;
    return manager;
}

// Marks a manager as the one handing out data for the length of a handler call (nested calls restore).
class LoadingScope {
public:
    explicit LoadingScope(SaveGameManager* manager) : previous(LoadingManager()) {
        LoadingManager() = manager;
    }
    // Also runs when a handler throws, so Loading never keeps pointing at a manager whose call has
    // ended. If manager A's load triggers one in B, it names B during the inner call and A again
    // after it.
    ~LoadingScope() { LoadingManager() = previous; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    SaveGameManager* previous;
};

}  // namespace

SaveGameManager* SaveGameManager::Loading() {
    return LoadingManager();
}

void SaveGameManager::LoadHandler(ISaveDataHandler& handler, const std::string& key) {
    // The scope covers both the lookup of the envelope and the handler's own call.
    LoadingScope scope(this);
    SaveDataExtensions::CreateOrLoadSaveData(handler, StoredEnvelope(key));
}

void SaveGameManager::SetPreferences(engine::PlayerPreferences* store) {
    preferences = store;
    // The encrypted store gets the same pointer, so that export and import here work on the
    // preference store it persists itself in.
    secure.SetPreferences(store);
}

engine::PlayerPreferences& SaveGameManager::Preferences() const {
    return preferences ? *preferences : engine::PlayerPreferences::Shared();
}

void SaveGameManager::Initialize() {
    isReloading = false;
}

void SaveGameManager::RegisterSaveGameHandler(ISaveDataHandler& handler, const engine::Object* owner) {
    const std::string key = handler.SaveDataKey();
    if (isReloading) {
        SaveLog::Error(key,
                       "RegisterSaveGameHandler not allowed to be called during Reload / ReloadSaveData");
        return;
    }
    Entry entry{key, &handler, owner ? owner->GetHandle() : engine::Handle{}, owner != nullptr};
    auto it = std::find_if(handlers.begin(), handlers.end(), [&](const Entry& e) { return e.key == key; });
    // A second registration under a key replaces the first in its place, so the order of the
    // handlers does not change.
    if (it != handlers.end())
        *it = entry;
    else
        handlers.push_back(entry);
    // With the store still closed the handler is only listed; CreateOrLoadSaveData loads it later.
    if (secure.IsInitialized()) LoadHandler(handler, key);
}

void SaveGameManager::CreateOrLoadSaveData(bool skipReload) {
    // Skipping applies only to a store that is already open; a closed one is opened whatever the
    // flag says.
    if (skipReload && secure.IsInitialized()) return;
    try {
        secure.Initialize();
    } catch (const std::exception& e) {
        // Missing or broken key material: the game still runs on an empty store in memory, which refuses
        // to persist (never unencrypted); a stored blob is kept aside untouched.
        SaveLog::Error(LOG_CATEGORY, std::string(e.what()) + " Nothing will be saved.");
        secure.Load();
    }
    for (const Entry& e : LiveHandlers())
        if (IsAlive(e)) LoadHandler(*e.handler, e.key);
    // Set after the handlers are loaded, so a save requested by one of them during the first
    // opening is refused.
    enableSaveGame = true;
    RestartAutoSaveTimer();
}

void SaveGameManager::HandleAutoSave() {
    if (RealTime() > nextAutoSaveTime) SaveGame();
}

bool SaveGameManager::SaveGame() {
    if (!enableSaveGame) {
        SaveLog::Warning(LOG_CATEGORY, "SaveData called while disabled, ignoring");
        return false;
    }
    if (!secure.IsInitialized()) {
        SaveLog::Error(LOG_CATEGORY, "SaveGame called before the store was opened, ignoring");
        return false;
    }
    std::string log;
    bool allStored = true;
    for (const Entry& e : LiveHandlers()) {
        if (!IsAlive(e)) continue;
        std::optional<SaveDataWrapper> wrapper = SaveDataExtensions::GetSaveDataWrapper(*e.handler);
        // No text has two meanings: a failed encoding, which must make the save report false, and
        // nothing to store, which is passed over below.
        if (wrapper && !wrapper->data && e.handler->SaveDataFailed()) {
            // Its state could not be encoded (the handler logged why): the stored entry stays as it was.
            allStored = false;
            // Marked dirty again in case GetSaveData cleared the flag; otherwise the next save
            // would pass this handler over.
            e.handler->SetIsDirtySaveData(true);
            continue;
        }
        if (!wrapper || !wrapper->data) continue;
        // An envelope that cannot be encoded leaves the stored one as it was (SetObject logs it); the
        // others are still written, but the save is not reported as made and the handler stays dirty.
        if (!secure.SetObject(e.key, *wrapper)) {
            allStored = false;
            e.handler->SetIsDirtySaveData(true);
            continue;
        }
        log += "Update SaveData for '" + e.key + "',\n";
    }
    SaveLog::Info(LOG_CATEGORY, log);
    // Written on every save that gets this far, even with no dirty handler, because an unset
    // version marks a store that no save has written.
    SetCoreVersion(CurrentVersion);
    RestartAutoSaveTimer();
    // Persisting goes ahead even if a handler failed. With three dirty handlers and one failing,
    // two envelopes are written and the result is still false.
    const bool persisted = secure.Save(true);
    return persisted && allStored;
}

void SaveGameManager::Reload() {
    SaveLog::Info(LOG_CATEGORY, "Reloading");
    if (!secure.IsInitialized()) {
        // Nothing was opened yet: opening reads the store and hands every handler its data.
        CreateOrLoadSaveData(false);
        return;
    }
    secure.Load();
    // While this is set, RegisterSaveGameHandler refuses new handlers.
    isReloading = true;
    try {
        for (const Entry& e : LiveHandlers()) {
            if (!IsAlive(e)) continue;
            SaveLog::Info(LOG_CATEGORY, "Loading " + e.key);
            LoadingScope scope(this);
            e.handler->ReloadSaveDataWrapper(StoredEnvelope(e.key));
        }
    } catch (...) {
        // Cleared before the error is passed on, or later registrations would go on being refused.
        isReloading = false;
        throw;
    }
    isReloading = false;
}

void SaveGameManager::Reflect(engine::Reflector& r) {
    r.Field("autoSaveInterval", autoSaveInterval);
    r.Field("secure", secure);
}

std::string SaveGameManager::ExportSaveData() {
    SaveGame();
    return Preferences().GetString(PreferenceKey(), "");
}

bool SaveGameManager::ImportSaveData(const std::string& data) {
    // The store has to be opened first, since the cipher for the trial decoding comes from its
    // keystore.
    if (!secure.IsInitialized()) CreateOrLoadSaveData(true);
    const AesCipher* cipher = secure.encrypted && secure.Keystore() ? secure.Keystore()->Cipher() : nullptr;
    std::string reason;
    if (secure.encrypted && !cipher) {
        reason = "the encryption key could not be loaded";
    } else if (!SecureStorage::DeserializeData(data, secure.compressed, cipher, &reason)) {
        if (reason.empty()) reason = "no data";
    } else {
        Preferences().SetString(PreferenceKey(), data);
        // A failed disk write is only a warning: the preference store already holds the new text,
        // and the import goes on from there.
        if (!Preferences().Save())
            SaveLog::Warning(LOG_CATEGORY, "Imported save data could not be written to disk yet");
        CreateOrLoadSaveData(false);
        return true;
    }
    SaveLog::Error(LOG_CATEGORY, "ImportSaveData refused: " + reason + "; the current save is unchanged");
    return false;
}

void SaveGameManager::RestartAutoSaveTimer() {
    // With an interval of 120 at time 30 the deadline is 150, and HandleAutoSave saves once the
    // time is past it. SaveGame restarts the timer too, so a manual save postpones the next
    // automatic one.
    if (autoSaveInterval > 1) nextAutoSaveTime = RealTime() + autoSaveInterval;
}

int SaveGameManager::GetCoreVersion() {
    if (!secure.IsInitialized()) return 0;
    return secure.GetInt(SAVEKEY_CORE_VERSION, 0);
}

void SaveGameManager::SetCoreVersion(int version) {
    secure.SetInt(SAVEKEY_CORE_VERSION, version);
}

std::vector<std::string> SaveGameManager::HandlerKeys() {
    std::vector<std::string> keys;
    for (const Entry& e : LiveHandlers())
        keys.push_back(e.key);
    return keys;
}

ISaveDataHandler* SaveGameManager::FindHandler(const std::string& key) {
    for (const Entry& e : LiveHandlers())
        if (e.key == key) return e.handler;
    return nullptr;
}

std::optional<SaveDataWrapper> SaveGameManager::StoredEnvelope(const std::string& key) {
    return secure.GetObject<SaveDataWrapper>(key);
}

bool SaveGameManager::IsAlive(const Entry& e) {
    // A handler registered without an owner always counts as alive, so it must outlive its entry,
    // which goes only when another handler takes its key.
    return !e.owned || engine::Object::IsAlive(e.owner);
}

std::vector<SaveGameManager::Entry> SaveGameManager::LiveHandlers() {
    std::erase_if(handlers, [](const Entry& e) { return !IsAlive(e); });
    return handlers;
}

double SaveGameManager::RealTime() {
    // Without a running engine the monotonic clock stands in, so the timer still works.
    return engine::Engine::TryCurrent() ? engine::Time::RealtimeSinceStartup()
                                        : engine::Clock::MonotonicSeconds();
}
