#include "engine/ui/UiRenderItems.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiWalk.h"

namespace engine::ui {

void BuildUiRenderItems(Engine& engine, RenderList& list, int screenWidth, int screenHeight) {
    (void)engine;
    if (screenWidth > 0 && screenHeight > 0 &&
        (screenWidth != Screen::Width() || screenHeight != Screen::Height()))
        Screen::SetSize(screenWidth, screenHeight);
    Canvas::ForceUpdateCanvases();
    std::vector<UiDrawEntry> entries = UiWalk::Entries();
    for (const UiDrawEntry& e : entries) {
        const Graphic* g = e.Get();
        if (!g || !g->IsActiveAndEnabled()) continue;
        // Invisible graphics still take pointer hits but cost nothing to draw.
        if (g->DrawColor(e.state).a <= 0.0f) continue;
        g->Populate(list.ui, e.state);
    }
}

}  // namespace engine::ui
