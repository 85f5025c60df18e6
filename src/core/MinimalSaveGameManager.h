#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/core/ISaveGameManager.h"
#include "src/core/MemorySaveController.h"

// An in-memory save manager for tests and tools that must not touch the preference store: it keeps the
// handler registry and the saving switch as SaveGameManager does, hands handlers fresh state (nothing is
// ever stored), asks dirty handlers for their text on every enabled save, keeps the store in memory, and
// records every call it gets (in `calls`, e.g. "CreateOrLoadSaveData(true)") so the order Core drives it
// in can be checked. The application uses SaveGameManager.
class MinimalSaveGameManager : public ISaveGameManager {
public:
    static constexpr const char* LOG_CATEGORY = "SaveManager";
    static constexpr const char* SAVEKEY_CORE_VERSION = "CoreVersion";
    static constexpr int CurrentVersion = 1;

    float autoSaveInterval = 120;

    void Initialize() override;
    void RegisterSaveGameHandler(ISaveDataHandler& handler, const engine::Object* owner = nullptr) override;
    void CreateOrLoadSaveData(bool skipReload) override;
    void HandleAutoSave() override { ++autoSaveChecks; }
    bool SaveGame() override;
    bool EnableSaveGame() const override { return enableSaveGame; }
    void SetEnableSaveGame(bool enable) override;
    void Reload() override;
    void OnShutdown() override;
    BaseSaveController& Secure() override { return secure; }
    float AutoSaveInterval() const override { return autoSaveInterval; }
    void SetAutoSaveInterval(float seconds) override { autoSaveInterval = seconds; }
    void Reflect(engine::Reflector& r) override { r.Field("autoSaveInterval", autoSaveInterval); }

    bool IsReloading() const { return isReloading; }
    bool IsOpen() const { return isOpen; }
    // The keys of the live registered handlers, in registration order.
    std::vector<std::string> HandlerKeys();
    // The keys whose handlers gave text in the last enabled save.
    const std::vector<std::string>& LastSavedKeys() const { return lastSavedKeys; }

    std::vector<std::string> calls;
    int autoSaveChecks = 0;

private:
    struct Entry {
        std::string key;
        ISaveDataHandler* handler;
        engine::Handle owner;
        bool owned;
    };
    // An owner may go while a walk runs (a handler's call can destroy objects): checked before each call.
    static bool IsAlive(const Entry& e);
    // Drops handlers whose owner is gone; the rest, in order.
    std::vector<Entry> LiveHandlers();

    MemorySaveController secure;
    std::vector<Entry> handlers;
    std::vector<std::string> lastSavedKeys;
    bool enableSaveGame = false;
    bool isReloading = false;
    bool isOpen = false;
};
