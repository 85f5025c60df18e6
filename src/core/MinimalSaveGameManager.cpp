/*
 * Drives registered save handlers through load, save and reload without keeping their data:
 * loading gives them fresh state, and saving only notes which dirty ones produced text.
 * CreateOrLoadSaveData must run, or saving be enabled by hand, before SaveGame does anything.
 * Walks go over a copy of the registry, so a handler may register others meanwhile.
 */
#include "src/core/MinimalSaveGameManager.h"

#include <algorithm>
#include <optional>

#include "src/core/DevLog.h"
#include "src/persistence/SaveDataWrapper.h"

void MinimalSaveGameManager::Initialize() {
    calls.push_back("Initialize");
    isReloading = false;
}

void MinimalSaveGameManager::RegisterSaveGameHandler(ISaveDataHandler& handler, const engine::Object* owner) {
    const std::string key = handler.SaveDataKey();
    calls.push_back("RegisterSaveGameHandler(" + key + ")");
    if (isReloading) {
        DevLog::LogError(key,
                         "RegisterSaveGameHandler not allowed to be called during Reload / ReloadSaveData");
        return;
    }
    Entry entry{key, &handler, owner ? owner->GetHandle() : engine::Handle{}, owner != nullptr};
    // A handler with a known key takes over the old entry's place, so registration order is kept.
    auto it = std::find_if(handlers.begin(), handlers.end(), [&](const Entry& e) { return e.key == key; });
    if (it != handlers.end())
        *it = entry;
    else
        handlers.push_back(entry);
    // Nothing is ever stored, so an open store has nothing for it: fresh state.
    if (isOpen) handler.CreateNewSaveData();
}

void MinimalSaveGameManager::CreateOrLoadSaveData(bool skipReload) {
    calls.push_back(std::string("CreateOrLoadSaveData(") + (skipReload ? "true" : "false") + ")");
    if (skipReload && isOpen) return;
    secure.Initialize();
    // Set before the walk, so a handler registered by another one during it gets its fresh state
    // from RegisterSaveGameHandler.
    isOpen = true;
    for (Entry& e : LiveHandlers())
        if (IsAlive(e)) e.handler->CreateNewSaveData();
    // Enabled last, so on a first load a handler cannot trigger a save halfway through the walk.
    enableSaveGame = true;
}

bool MinimalSaveGameManager::SaveGame() {
    calls.push_back("SaveGame");
    if (!enableSaveGame) {
        DevLog::LogWarning(LOG_CATEGORY, "SaveData called while disabled, ignoring");
        return false;
    }
    // Cleared only after the check above, so a refused save leaves the previous list in place.
    lastSavedKeys.clear();
    std::string log;
    for (Entry& e : LiveHandlers()) {
        if (!IsAlive(e) || !e.handler->IsDirtySaveData()) continue;
        SaveDataWrapper wrapper(*e.handler, false);
        if (!wrapper.data) continue;
        log += "Update SaveData for '" + e.key + "',\n";
        lastSavedKeys.push_back(e.key);
    }
    DevLog::Log(LOG_CATEGORY, log);
    secure.SetInt(SAVEKEY_CORE_VERSION, CurrentVersion);
    return secure.Save(true);
}

void MinimalSaveGameManager::SetEnableSaveGame(bool enable) {
    calls.push_back(std::string("EnableSaveGame(") + (enable ? "true" : "false") + ")");
    enableSaveGame = enable;
}

void MinimalSaveGameManager::Reload() {
    calls.push_back("Reload");
    DevLog::Log(LOG_CATEGORY, "Reloading");
    // While set, RegisterSaveGameHandler refuses new handlers, including those a handler tries to
    // add during this walk.
    isReloading = true;
    for (Entry& e : LiveHandlers()) {
        if (!IsAlive(e)) continue;
        DevLog::Log(LOG_CATEGORY, "Loading " + e.key);
        e.handler->ReloadSaveDataWrapper(std::nullopt);
    }
    isReloading = false;
}

void MinimalSaveGameManager::OnShutdown() {
    calls.push_back("OnShutdown");
    // Once closed, even CreateOrLoadSaveData(true) does its full work again.
    isOpen = false;
}

std::vector<std::string> MinimalSaveGameManager::HandlerKeys() {
    std::vector<std::string> keys;
    for (const Entry& e : LiveHandlers())
        keys.push_back(e.key);
    return keys;
}

bool MinimalSaveGameManager::IsAlive(const Entry& e) {
    return !e.owned || engine::Object::IsAlive(e.owner);
}

std::vector<MinimalSaveGameManager::Entry> MinimalSaveGameManager::LiveHandlers() {
    // Purging first keeps the returned copy free of dead owners; one destroyed later in a walk is
    // caught by the caller's own IsAlive check.
    std::erase_if(handlers, [](const Entry& e) { return !IsAlive(e); });
    return handlers;
}
