#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "src/uikit/ScreenInfo.h"

enum class AspectRatioFixType : int32_t {
    Width = 0,
    Height = 1,
    SizeDelta = 2,
    PositionAbsolute = 3,
    Scale = 4,
    Event = 5,
};

// One change to the target rectangle.
struct Tweak {
    AspectRatioFixType type = AspectRatioFixType::Width;
    float height = 0;
    float width = 0;
    engine::Vector2 deltaSize{0.0f};
    engine::Vector3 position{0.0f};
    engine::Vector3 scale{1.0f};
    engine::SceneEvent<> tweakEvent;

    void Reflect(engine::Reflector& r);
};

// The tweaks for one aspect-ratio class.
struct Adjustment {
    AspectRatioType aspectRatio = AspectRatioType::None;
    std::vector<Tweak> tweaks;

    void Reflect(engine::Reflector& r);
};

// Applies the designer's layout tweaks for the screen's aspect-ratio class to a rectangle, once when
// created and on every Apply.
class AspectRatioTrigger : public engine::Component {
    ENGINE_TYPE(AspectRatioTrigger, engine::Component)

public:
    // The detected class once applied.
    AspectRatioType aspectRatio = AspectRatioType::None;
    engine::Ref<engine::ui::RectTransform> target;
    std::vector<Adjustment> adjustments;

    // Every tweak of every adjustment for the detected class, in order. Each tweak writes back the size
    // delta, anchored position and scale, so only the value it names changes.
    void Apply();

    void Awake() override { Apply(); }
    void Reflect(engine::Reflector& r) override;
};
