/*
 * Holds the screen's size, density and optional safe area in one state object behind the static
 * methods, and registers a size function with the render layer during static initialisation.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/render/ScreenSource.h"

namespace engine::ui {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 0;
    bool hasSafeArea = false;
    Rect safeArea;
};
ScreenState& State() {
    // Built on first use, so static initialisers in other files can call in at any time.
    static ScreenState state;
    return state;
}
Vector2 ScreenSize() {
    return Vector2(float(State().width), float(State().height));
}
// Cameras read the screen's size through the render layer's source.
const bool sourceRegistered = (SetScreenSizeSource(&ScreenSize), true);
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}
Rect Screen::SafeArea() {
    const ScreenState& s = State();
    // Computed on each call, so it follows later size changes; a given area does not.
    if (!s.hasSafeArea) return Rect(0, 0, float(s.width), float(s.height));
    return s.safeArea;
}
void Screen::SetSize(int width, int height) {
    // At least one pixel, so a ratio of the sides never divides by zero.
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}
void Screen::SetDpi(float dpi) {
    State().dpi = std::max(dpi, 0.0f);
}
void Screen::SetSafeArea(const Rect& area) {
    State().hasSafeArea = true;
    State().safeArea = area;
}
void Screen::ClearSafeArea() {
    State().hasSafeArea = false;
}
void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine::ui
