#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/core/ISaveGameManager.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SecureStorage.h"

// The registry of save handlers and their link to the encrypted store: it hands every handler its stored
// envelope when the store opens, on registration and on reload, writes the envelopes of dirty handlers on
// every save, runs the timed autosave and records the framework's save-format version. Owned by Core and
// driven by it; main thread only.
class SaveGameManager : public ISaveGameManager {
public:
    static constexpr const char* LOG_CATEGORY = "SaveManager";
    static constexpr const char* SAVEKEY_CORE_VERSION = "CoreVersion";
    static constexpr int CurrentVersion = 1;

    // Designer-set (the root asset's "save" record).
    SecureStorage secure;
    float autoSaveInterval = 120;

    // The preference store the encrypted store persists itself in (none: the shared one).
    void SetPreferences(engine::PlayerPreferences* store);
    engine::PlayerPreferences& Preferences() const;

    void Initialize() override;
    void RegisterSaveGameHandler(ISaveDataHandler& handler, const engine::Object* owner = nullptr) override;
    // Key material that is missing or unusable is logged; the store then opens empty in memory and refuses
    // to persist.
    void CreateOrLoadSaveData(bool skipReload) override;
    void HandleAutoSave() override;
    // Writes the dirty handlers' envelopes and the format version, then persists the store. False when
    // saving is disabled, nothing had to be written, the store could not be encoded or written (it then
    // stays changed, so the next save retries), or a handler's envelope could not be encoded (the others
    // are persisted; that handler stays dirty). A handler's error ends the walk, persists nothing and is
    // passed on.
    bool SaveGame() override;
    bool EnableSaveGame() const override { return enableSaveGame; }
    void SetEnableSaveGame(bool enable) override { enableSaveGame = enable; }
    void Reload() override;
    void OnShutdown() override { secure.OnShutdown(); }
    BaseSaveController& Secure() override { return secure; }
    float AutoSaveInterval() const override { return autoSaveInterval; }
    void SetAutoSaveInterval(float seconds) override { autoSaveInterval = seconds; }
    void Reflect(engine::Reflector& r) override;

    // Deletes the persisted store and empties the open one.
    void ClearSave() { secure.ClearSave(); }
    // Saves, then the persisted blob exactly as the preference store holds it.
    std::string ExportSaveData();
    // Puts an exported blob in place of the persisted store, reopens the store from it and reloads every
    // handler. Text that does not decode with this store's settings is refused (false, logged) and the
    // live store and the persisted one stay as they were.
    bool ImportSaveData(const std::string& data);
    void RestartAutoSaveTimer();
    // The store's "CoreVersion", 0 when absent or not an integer (or the store is closed).
    int GetCoreVersion();
    void SetCoreVersion(int version);
    std::string PreferenceKey() { return secure.PreferenceKey(); }

    // The manager whose store is handing a handler its data right now (none outside such a call), so a
    // handler that cannot read the data can keep it aside in the store it came from.
    static SaveGameManager* Loading();

    bool IsReloading() const { return isReloading; }
    double NextAutoSaveTime() const { return nextAutoSaveTime; }
    // The keys of the live registered handlers, in registration order.
    std::vector<std::string> HandlerKeys();
    // The live handler registered under key, or none.
    ISaveDataHandler* FindHandler(const std::string& key);
    // Hands the handler the envelope stored under key, or fresh state when there is none.
    void LoadHandler(ISaveDataHandler& handler, const std::string& key);
    // The envelope stored under key, or none (absent, empty, or not decodable).
    std::optional<SaveDataWrapper> StoredEnvelope(const std::string& key);

private:
    struct Entry {
        std::string key;
        ISaveDataHandler* handler;
        engine::Handle owner;
        bool owned;
    };
    static bool IsAlive(const Entry& e);
    // Drops handlers whose owner is gone; the rest, in order (a copy: a handler's call may register).
    std::vector<Entry> LiveHandlers();
    static double RealTime();

    std::vector<Entry> handlers;
    engine::PlayerPreferences* preferences = nullptr;
    bool enableSaveGame = false;
    bool isReloading = false;
    double nextAutoSaveTime = std::numeric_limits<double>::max();
};
