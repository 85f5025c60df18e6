#pragma once
// The size in pixels that cameras map viewports to. The UI layer owns the screen and registers where its
// size comes from; without it cameras assume a 1080 x 1920 portrait screen.
#include "engine/math/Math.h"

namespace engine {

using ScreenSizeSource = Vector2 (*)();

void SetScreenSizeSource(ScreenSizeSource source);
Vector2 CurrentScreenSize();

}  // namespace engine
