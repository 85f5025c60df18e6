#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

// Scales the event system's drag threshold with the screen density (160 dpi is the base), so a drag needs
// the same finger travel on every phone; never below the base.
class DPIDragThreshold : public engine::Component {
    ENGINE_TYPE(DPIDragThreshold, engine::Component)

public:
    static constexpr float BASE_DPI = 160.0f;

    engine::Ref<engine::ui::EventSystem> eventSystem;
    int baseDragThreshold = 5;
    // The density factor last computed.
    float dpiScalar = 0;

    void UpdateNow();

    void Start() override { UpdateNow(); }
    void Reflect(engine::Reflector& r) override;
};
