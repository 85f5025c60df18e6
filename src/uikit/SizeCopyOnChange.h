#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

// Copies its rectangle's size (width, height or both, plus `add`) to another rectangle whenever its own
// size changes. A change schedules an update on each of the next two frames, once layout has settled.
// Size changes raised by its own update (the nudge that makes the layout rebuild, or the copy itself)
// are not new changes, so the updates stop after those two frames.
class SizeCopyOnChange : public engine::ui::UIBehaviour {
    ENGINE_TYPE(SizeCopyOnChange, engine::ui::UIBehaviour)

public:
    engine::Ref<engine::ui::RectTransform> copyTo;
    bool copyHeight = false;
    bool copyWidth = false;
    engine::Vector2 add{0.0f};
    // Its own rectangle, found on first use.
    engine::Ref<engine::ui::RectTransform> rct;
    // Pending updates, 0..2.
    int run = 0;

    bool IsUpdating() const;

    void UpdateLayout();

    void OnRectTransformDimensionsChange() override;
    void OnEnable() override { StopUpdating(); }
    void OnDisable() override { StopUpdating(); }
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine UpdateRoutine();
    void StopUpdating();

    engine::RoutineHandle routine;
    bool updatingLayout = false;
};
