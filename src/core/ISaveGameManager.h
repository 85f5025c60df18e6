#pragma once

#include "engine/core/Reflect.h"
#include "src/persistence/BaseSaveController.h"
#include "src/persistence/ISaveDataHandler.h"

namespace engine {
class Object;
}

// What Core and the game frame need of the save manager. Core owns one, made by the factory given to
// Core::SetSaveManagerFactory when the root asset is created.
class ISaveGameManager {
public:
    virtual ~ISaveGameManager() = default;

    // Clears the reloading flag; called by Core when it starts.
    virtual void Initialize() = 0;
    // Adds or replaces the handler under its key; when the store is open the handler gets its stored data at
    // once. `owner`, when given, is the object the handler lives and dies with: once it is destroyed the
    // handler is never called again and is dropped. Without an owner the handler must stay alive for the
    // run. Refused (logged) while reloading.
    virtual void RegisterSaveGameHandler(ISaveDataHandler& handler,
                                         const engine::Object* owner = nullptr) = 0;
    // Opens the store and gives every registered handler its stored data or fresh state, then enables
    // saving. With skipReload true it does nothing when the store is already open.
    virtual void CreateOrLoadSaveData(bool skipReload) = 0;
    // Called every frame: saves when the autosave time has passed.
    virtual void HandleAutoSave() = 0;
    // Writes every dirty handler into the store and persists it. False when saving is disabled or failed.
    virtual bool SaveGame() = 0;
    virtual bool EnableSaveGame() const = 0;
    virtual void SetEnableSaveGame(bool enable) = 0;
    // Re-reads the persisted store and hands every handler its stored data again.
    virtual void Reload() = 0;
    // Shuts the encrypted store down (it saves itself first when set to save on quit).
    virtual void OnShutdown() = 0;
    // The encrypted key-value store the handlers' data and the game's own values live in.
    virtual BaseSaveController& Secure() = 0;

    // Seconds between timer-based saves; 1 or less switches the timer off.
    virtual float AutoSaveInterval() const = 0;
    virtual void SetAutoSaveInterval(float seconds) = 0;

    // The designer-set values, read from the root asset's "save" record.
    virtual void Reflect(engine::Reflector& r) = 0;
};
