#include "engine/ui/UiRenderItems.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shadow.h"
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
        const size_t first = list.ui.size();
        g->Populate(list.ui, e.state);
        // Shadows and outlines on the object go behind what the graphic drew.
        for (const Shadow* shadow : g->GetGameObject().GetComponents<Shadow>()) {
            if (!shadow->IsActiveAndEnabled()) continue;
            const Vector3 scale = g->GetTransform().LossyScale();
            shadow->ModifyItems(list.ui, first, std::fabs(scale.x));
        }
    }
}

}  // namespace engine::ui
