/*
 * Resolves the effects through the component's controller, giving null when no controller is set.
 */
#include "src/game/frame/GameBehaviour.h"

#include "src/game/frame/GameController.h"

ENGINE_REGISTER_TYPE(GameBehaviour)

EffectController* GameBehaviour::Effects() const {
    const GameController* controller = gameController.Get();
    return controller ? controller->Effects() : nullptr;
}
