/*
 * Stores a reference to the given controller; a later Initialize call replaces it.
 */
#include "src/game/frame/OrvaneInputModule.h"

#include "src/game/frame/BaseGameController.h"

ENGINE_REGISTER_TYPE(OrvaneInputModule)

void OrvaneInputModule::Initialize(BaseGameController& controller) {
    gameController = engine::Ref<BaseGameController>(&controller);
}
