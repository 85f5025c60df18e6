/*
 * Connects a component to the game controller and forwards its questions there. One of the
 * Initialize overloads stores the controller; after that the settings, save stores, gameplay and
 * running state are looked up through it on each call. Without a live controller the lookups give
 * null and the game counts as not running.
 */
#include "src/game/frame/BaseGameBehaviour.h"

#include "src/core/IInteractionBlocker.h"
#include "src/game/frame/AssetArtSettings.h"
#include "src/game/frame/AssetGameSettings.h"
#include "src/game/frame/GameBehaviour.h"
#include "src/game/frame/GameController.h"

ENGINE_REGISTER_TYPE(BaseGameBehaviour)

void BaseGameBehaviour::Initialize(GameController& controller) {
    // Both references are set before OnInitialize, so an override can already use the accessors.
    gameController = engine::Ref<GameController>(&controller);
    abstractGC = engine::Ref<AbstractGameController>(&controller);
    OnInitialize();
}

// Takes over the parent's controller, so the parent has to be initialised first. If it has none,
// old references are cleared and OnInitialize still runs, so overrides must cope with null
// accessors.
void BaseGameBehaviour::Initialize(GameBehaviour& parent) {
    if (GameController* controller = parent.gameController.Get()) {
        Initialize(*controller);
    } else {
        gameController.Reset();
        abstractGC.Reset();
        OnInitialize();
    }
}

const ::GameSettings* BaseGameBehaviour::GameSettings() const {
    const GameController* controller = gameController.Get();
    return controller ? controller->GameSettings() : nullptr;
}

const ::ArtSettings* BaseGameBehaviour::ArtSettings() const {
    const GameController* controller = gameController.Get();
    return controller ? controller->ArtSettings() : nullptr;
}

BaseSaveController* BaseGameBehaviour::Preferences() const {
    const GameController* controller = gameController.Get();
    return controller ? controller->preferences : nullptr;
}

BaseSaveController* BaseGameBehaviour::SaveGame() const {
    const GameController* controller = gameController.Get();
    return controller ? controller->saveGame : nullptr;
}

GameplayController* BaseGameBehaviour::Gameplay() const {
    const GameController* controller = gameController.Get();
    return controller ? controller->gameplay.Get() : nullptr;
}

bool BaseGameBehaviour::IsNotRunning() const {
    const GameController* controller = gameController.Get();
    // The null test has to come first; a missing controller makes IsRunning false.
    return !controller || controller->IsNotRunning();
}

void BaseGameBehaviour::BlockInteractionGenericButton() {
    GameController* controller = gameController.Get();
    // Does nothing without a controller or blocker; otherwise the block is requested for a fixed
    // time, and Unblock can be called to lift it.
    if (controller && controller->interactionBlocker)
        controller->interactionBlocker->Block(InteractionBlockReason::GenericButtonPress,
                                              GENERIC_BUTTON_BLOCK_SECONDS);
}

void BaseGameBehaviour::Unblock() {
    GameController* controller = gameController.Get();
    if (controller && controller->interactionBlocker) controller->interactionBlocker->Unblock();
}

void BaseGameBehaviour::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Method("BlockInteractionGenericButton", &BaseGameBehaviour::BlockInteractionGenericButton);
    r.Method("Unblock", &BaseGameBehaviour::Unblock);
}
