#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

// Fits a rectangle's anchors to the platform's safe area (the part of the screen free of notches and
// rounded corners) before the first frame and whenever it is enabled; disabled, the rectangle spans the
// whole screen again. It does not watch the screen: a rotation shows at the next Refresh.
class SafeArea : public engine::Component {
    ENGINE_TYPE(SafeArea, engine::Component)

public:
    engine::Ref<engine::ui::RectTransform> target;
    // The rectangle last applied, in pixels.
    engine::Rect lastSafeArea{0, 0, 0, 0};

    void Refresh();

    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    void Reflect(engine::Reflector& r) override;

private:
    void ApplySafeArea(const engine::Rect& area);
};
