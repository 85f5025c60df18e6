/*
 * Sorts a screen into the nearest entry of the ratio table by a linear search.
 */
#include "src/uikit/ScreenInfo.h"

#include <cmath>
#include <limits>

#include "engine/ui/Screen.h"

AspectRatioType ScreenInfo::AspectRatio() {
    return Classify(engine::ui::Screen::Width(), engine::ui::Screen::Height());
}

AspectRatioType ScreenInfo::Classify(int width, int height) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    float best = std::numeric_limits<float>::infinity();
    AspectRatioType result = AspectRatioType::None;
    for (const AspectRatioDefinition& definition : allAR) {
        const float offset = std::fabs(ratio - definition.AR);
        // Starting from infinity lets the first entry in. A 1080 x 2400 screen has ratio 0.45,
        // which is 0.012 from 9:19.5 and 0.024 from 9:19, so it becomes Port_9x19_5.
        if (offset <= best) {
            best = offset;
            result = definition.type;
        }
    }
    return result;
}
