/*
 * Publishes each controller as the shared instance on Awake; the latest one wins.
 */
#include "src/game/frame/AbstractGameController.h"

ENGINE_REGISTER_TYPE(AbstractGameController)

engine::Ref<AbstractGameController> AbstractGameController::instance;

void AbstractGameController::Awake() {
    instance = engine::Ref<AbstractGameController>(this);
}
