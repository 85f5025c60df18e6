#pragma once
// The screen the UI lays out on: size in pixels, density and the safe area (the part not covered by notches
// or rounded corners). The window front end sets them when the window opens or changes; tests set them to
// the device they model. Main thread only.
#include "engine/math/Rect.h"

namespace engine::ui {

class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when the platform does not know.
    static float Dpi();
    // Pixels, origin bottom-left. The whole screen unless a safe area was given.
    static Rect SafeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // Forgets a given safe area, so it follows the full screen again.
    static void ClearSafeArea();
    // 1080 x 1920 portrait, unknown density, no safe-area inset.
    static void Reset();
};

}  // namespace engine::ui
