/*
 * Pushes this rectangle's size to copyTo after a frame's wait. A dimension change sets `run` and
 * starts one routine, which calls UpdateLayout once per frame until `run` is 0.
 */
#include "src/uikit/SizeCopyOnChange.h"

#include "engine/ui/Canvas.h"
#include "src/uikit/RoutineState.h"

ENGINE_REGISTER_TYPE(SizeCopyOnChange)

void SizeCopyOnChange::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("copyTo", copyTo);
    r.Field("copyHeight", copyHeight);
    r.Field("copyWidth", copyWidth);
    r.Field("add", add);
    r.Method("UpdateLayout", &SizeCopyOnChange::UpdateLayout);
}

void SizeCopyOnChange::OnRectTransformDimensionsChange() {
    if (updatingLayout || !IsActiveAndEnabled()) return;
    if (!IsUpdating()) {
        run = 2;
        routine = StartRoutine(UpdateRoutine());
    } else if (run < 2) {
        // A change that arrives with one update left raises the count back to 2, so a stream of
        // changes shares one routine and still gets two updates after the last of them.
        ++run;
    }
}

engine::Routine SizeCopyOnChange::UpdateRoutine() {
    while (run > 0) {
        co_await engine::NextFrame();
        UpdateLayout();
        --run;
    }
}

bool SizeCopyOnChange::IsUpdating() const {
    return uikit::IsRoutineRunning(routine);
}

void SizeCopyOnChange::StopUpdating() {
    if (IsUpdating()) StopRoutine(routine);
    routine = {};
    run = 0;
}

void SizeCopyOnChange::UpdateLayout() {
    updatingLayout = true;
    engine::ui::Canvas::ForceUpdateCanvases();
    if (!rct) rct = engine::Ref<engine::ui::RectTransform>(&GetRectTransform());
    engine::ui::RectTransform* own = rct.Get();
    engine::ui::RectTransform* other = copyTo.Get();
    if (own && other && (copyWidth || copyHeight)) {
        const engine::Vector2 size = own->SizeDelta();
        own->SetSizeDelta({size.x + 0.1f, size.y});
        // Puts back the size read before the nudge, so the rectangle's own size ends up unchanged.
        own->SetSizeDelta(size);
        const engine::Vector2 current = other->SizeDelta();
        // With both axes copied, a size of (100, 40) and an `add` of (10, 0) give (110, 40).
        other->SetSizeDelta(engine::Vector2(copyWidth ? size.x : current.x, copyHeight ? size.y : current.y) +
                            add);
    }
    updatingLayout = false;
}
