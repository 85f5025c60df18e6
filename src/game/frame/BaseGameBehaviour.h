#pragma once

#include "engine/core/Ref.h"
#include "src/game/frame/AbstractGameBehaviour.h"
#include "src/game/frame/GameSettings.h"

class GameController;
class GameBehaviour;
class GameplayController;

// The base of every game component that the game controller initialises.
class BaseGameBehaviour : public AbstractGameBehaviour {
    ENGINE_TYPE(BaseGameBehaviour, AbstractGameBehaviour)

public:
    static constexpr float GENERIC_BUTTON_BLOCK_SECONDS = 0.5f;

    // Set by Initialize; reads as none once the controller is gone.
    engine::Ref<GameController> gameController;

    // Stores the controller, then OnInitialize().
    void Initialize(GameController& controller);
    // The same with the parent's controller.
    void Initialize(GameBehaviour& parent);
    virtual void HandleUpdate() {}

    // The data of the controller's settings assets; none without a controller or an asset.
    const ::GameSettings* GameSettings() const;
    const ::ArtSettings* ArtSettings() const;
    BaseSaveController* Preferences() const override;
    BaseSaveController* SaveGame() const override;
    GameplayController* Gameplay() const;
    // True without a controller, else the controller's answer.
    bool IsNotRunning() const override;

    // Blocks player input for half a second; UI buttons are wired to it in the scene data so a press
    // shuts out further taps.
    void BlockInteractionGenericButton();
    void Unblock();

    void Reflect(engine::Reflector& r) override;
};
