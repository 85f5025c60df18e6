/*
 * Flattens the screen-space canvas trees into one list of graphics, each with the alpha and clip
 * it inherits, and caches that list. Entries rebuilds it after Invalidate, when the current engine
 * differs, or when a listed graphic has died. An empty list is rebuilt on each call. The returned
 * reference is to the cache itself, so a later call may refill it under a caller that is still
 * iterating.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct WalkState {
    std::vector<UiDrawEntry> entries;
    bool valid = false;
    const void* engine = nullptr;
};

WalkState& W() {
    static WalkState w;
    return w;
}

// A rect without area in a means no clip yet, so b is taken whole. This is why a missed overlap
// must not return zero: x 0 to 100 against 150 to 200 gives a width of -50, raised to 0.001, which
// the next mask still treats as a clip.
PixelRect Intersect(const PixelRect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0)
        return PixelRect{b.x, b.y, std::max(b.width, 0.0f), std::max(b.height, 0.0f)};
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // An empty intersection keeps a tiny rect so everything below is clipped away.
    return PixelRect{x0, y0, std::max(x1 - x0, 1e-3f), std::max(y1 - y0, 1e-3f)};
}

// state is passed by value, so a group or mask affects its own object and those below, not
// siblings. depth is shared by reference and keeps counting across canvases.
void Walk(SceneObject& obj, UiDrawState state, int& depth, std::vector<UiDrawEntry>& out) {
    if (!obj.ActiveInHierarchy() || obj.IsDestroying()) return;
    for (CanvasGroup* g : obj.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        // Nested groups at 0.5 and 0.5 give 0.25; if the inner one ignores its parents, it gives
        // 0.5.
        state.groupAlpha = g->IgnoreParentGroups() ? g->Alpha() : state.groupAlpha * g->Alpha();
    }
    for (RectMask2D* m : obj.GetComponents<RectMask2D>())
        if (m->IsActiveAndEnabled()) state.clip = Intersect(state.clip, m->ScreenRect());
    for (const auto& c : obj.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || g->IsDestroying() || !g->IsActiveAndEnabled()) continue;
        g->SetDepth(depth++);
        out.push_back(UiDrawEntry{g, g->GetHandle(), state});
    }
    Transform& t = obj.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.GetChild(i)->GetGameObject();
        if (Canvas* nested = child.GetComponent<Canvas>();
            nested && nested->Enabled() && !nested->IsScreenSpace())
            continue;
        Walk(child, state, depth, out);
    }
}

}  // namespace

const std::vector<UiDrawEntry>& UiWalk::Entries() {
    WalkState& w = W();
    const void* engine = Engine::TryCurrent();
    bool fresh = w.valid && w.engine == engine && !w.entries.empty() &&
                 std::all_of(w.entries.begin(), w.entries.end(),
                             [](const UiDrawEntry& e) { return Object::IsAlive(e.handle); });
    if (fresh) return w.entries;
    w.entries.clear();
    w.engine = engine;
    w.valid = true;
    int depth = 0;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->IsScreenSpace()) continue;
        Walk(canvas->GetGameObject(), UiDrawState{}, depth, w.entries);
    }
    return w.entries;
}

void UiWalk::Invalidate() {
    W().valid = false;
}

}  // namespace engine::ui
