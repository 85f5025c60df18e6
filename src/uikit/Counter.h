#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "src/util/TypedEvents.h"

// An integer that reports its changes: every change raises onValueChanged, then onValueUp or onValueDown.
class Counter : public engine::Component {
    ENGINE_TYPE(Counter, engine::Component)

public:
    IntEvent onValueChanged;
    IntEvent onValueUp;
    IntEvent onValueDown;

    operator int32_t() const { return lastValue; }

    // Both false (and silent) when the value does not change.
    bool SetValue(int32_t value) { return DoHandleValue(value, lastValue < value); }
    bool HandleValue(int32_t value) { return DoHandleValue(value, lastValue < value); }
    // Nothing for 0. A negative amount counts as a rise for Subtract and a fall for Add.
    void Add(int32_t plus);
    void Subtract(int32_t min);

    void Reflect(engine::Reflector& r) override;

protected:
    int32_t LastValue() const { return lastValue; }
    // Stores the value and raises the events when it differs from the last one; `higher` picks the
    // direction event.
    virtual bool DoHandleValue(int32_t value, bool higher);

private:
    int32_t lastValue = 0;
};
