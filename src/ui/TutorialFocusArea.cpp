/*
 * Hands AlphaThreshold to the Image on the same object once, at Start.
 */
#include "src/ui/TutorialFocusArea.h"

#include "engine/ui/Image.h"

ENGINE_REGISTER_TYPE(TutorialFocusArea)

void TutorialFocusArea::Start() {
    if (auto* image = GetComponent<engine::ui::Image>()) image->alphaHitTestMinimumThreshold = AlphaThreshold;
}
