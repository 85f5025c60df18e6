#pragma once

#include "engine/core/Component.h"
#include "src/util/TypedEvents.h"

// A maximum and a current value; every write of either reports current / max (0..1, 0 for a zero
// maximum) through onLerpChange, changed or not.
class UITimer : public engine::Component {
    ENGINE_TYPE(UITimer, engine::Component)

public:
    FloatEvent onLerpChange;

    float Max() const { return max; }
    void SetMax(float value);
    float Current() const { return current; }
    void SetCurrent(float value);
    float LerpValue() const;

    void Reflect(engine::Reflector& r) override;

private:
    float max = 0;
    float current = 0;
};
