#pragma once
// Registers the four progression assets with the save manager as soon as the framework is ready, whichever
// scene the app starts in: at once when it already runs, after it finishes initialising otherwise. An
// asset that already has state is registered already, so a later scene with this component does nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LevelProgression;
class PlayerSkinsController;
class UnlockableController;
class UpgradeController;

class InitializeSaveData : public engine::Component {
    ENGINE_TYPE(InitializeSaveData, engine::Component)
public:
    engine::Ref<UpgradeController> upgradeController;
    engine::Ref<LevelProgression> levelProgression;
    engine::Ref<UnlockableController> unlockableController;
    engine::Ref<PlayerSkinsController> playerSkinsController;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForCore();
    // Upgrades, levels, unlockables, skins: in this order.
    void RegisterHandlers();

    bool usedEvent = false;
    engine::ListenerId initializedListener = 0;
};
