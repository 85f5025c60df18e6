#pragma once

#include <string>

#include "src/game/frame/GameBehaviour.h"

// The base of game components that keep one state object under a key of the save store. The game
// controller asks each listed one to save on every save; each loads its state when initialised.
class PersistedGameBehaviour : public GameBehaviour {
    ENGINE_TYPE(PersistedGameBehaviour, GameBehaviour)

public:
    virtual std::string PersistedFieldName() const = 0;
    virtual void TestSaveLoad() = 0;
    virtual bool IsDirty() const { return stateDirty; }
    virtual void SetIsDirty(bool dirty) { stateDirty = dirty; }
    virtual void SetDirty() { SetIsDirty(true); }
    void OnInitialize() override { LoadData(); }
    // Writes the state when dirty; the base only clears the flag.
    virtual void SaveData() { SetIsDirty(false); }
    virtual bool LoadData() = 0;
    virtual void InitializeData() = 0;
    // Development builds note each saved key in the save log.
    virtual void DebugAppendSaveLog();

    static void DebugClearSaveLog();
    static std::string DebugGetSaveLog();

protected:
    bool stateDirty = false;
};
