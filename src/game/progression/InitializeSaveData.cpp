/*
 * Brings the progression assets into the save system once the framework can take them. Awake picks
 * one of two paths: a routine that polls an existing Core, or a listener on its initialisation
 * event when there is none yet. Both end in RegisterHandlers, which skips references that are not
 * set.
 */
#include "src/game/progression/InitializeSaveData.h"

#include "src/core/Core.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/game/progression/UpgradeController.h"

ENGINE_REGISTER_TYPE(InitializeSaveData)

void InitializeSaveData::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("upgradeController", upgradeController);
    r.Field("levelProgression", levelProgression);
    r.Field("unlockableController", unlockableController);
    r.Field("playerSkinsController", playerSkinsController);
}

void InitializeSaveData::Awake() {
    // An existing Core may still be initialising, so the routine waits for IsInitialized instead
    // of registering here.
    if (Core::Instance()) {
        StartRoutine(WaitForCore());
        return;
    }
    usedEvent = true;
    initializedListener = Core::OnInitialized.Add(this, [this] { RegisterHandlers(); });
}

void InitializeSaveData::OnDestroy() {
    // The listener's callback captures this component, so it must not outlive it. On the routine
    // path there is no listener to remove.
    if (usedEvent && initializedListener) Core::OnInitialized.Remove(initializedListener);
    initializedListener = 0;
}

engine::Routine InitializeSaveData::WaitForCore() {
    co_await engine::WaitUntil([] {
        const Core* core = Core::Instance();
        return core && core->IsInitialized();
    });
    RegisterHandlers();
}

void InitializeSaveData::RegisterHandlers() {
    if (UpgradeController* upgrades = upgradeController.Get()) upgrades->Initialize();
    if (LevelProgression* levels = levelProgression.Get()) levels->Initialize();
    if (UnlockableController* unlocks = unlockableController.Get()) unlocks->Initialize();
    if (PlayerSkinsController* skins = playerSkinsController.Get()) skins->Initialize();
}
