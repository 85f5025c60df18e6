/*
 * Counts each Initialize call and ignores the controllers passed in.
 */
#include "src/game/frame/SaveSlots.h"

ENGINE_REGISTER_TYPE(SaveSlots)

void SaveSlots::Initialize(const std::vector<BaseSaveController*>* /*additionalSaveControllers*/) {
    ++initializeCount;
}
