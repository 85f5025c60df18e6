/*
 * Holds one process-wide function pointer for the screen size; setting null brings back the fixed
 * fallback.
 */
#include "engine/render/ScreenSource.h"

namespace engine {
namespace {
ScreenSizeSource screenSource = nullptr;
}

void SetScreenSizeSource(ScreenSizeSource source) {
    screenSource = source;
}

Vector2 CurrentScreenSize() {
    return screenSource ? screenSource() : Vector2(1080.0f, 1920.0f);
}

}  // namespace engine
