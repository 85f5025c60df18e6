#pragma once
// A component that can refuse a pointer hit on its object or on graphics below it.
#include "engine/math/Math.h"

namespace engine::ui {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine::ui
