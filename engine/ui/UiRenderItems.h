#pragma once
// Turns the screen-space canvases into the frame's UI draw items: every active graphic in drawing order,
// placed in screen pixels, with CanvasGroup alpha and mask clips applied. The renderer draws them in order
// over the 3D scene. A screen size above zero also becomes the UI's Screen size first (the render target's).
#include "engine/render/RenderList.h"

namespace engine {
class Engine;
}

namespace engine::ui {

void BuildUiRenderItems(Engine& engine, RenderList& list, int screenWidth, int screenHeight);

}  // namespace engine::ui
