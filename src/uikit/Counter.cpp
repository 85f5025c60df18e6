/*
 * Holds an integer and funnels each change through DoHandleValue, which stores it and raises the
 * events.
 */
#include "src/uikit/Counter.h"

#include "src/uikit/Wiring.h"

ENGINE_REGISTER_TYPE(Counter)

void Counter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onValueChanged", onValueChanged);
    r.Field("onValueUp", onValueUp);
    r.Field("onValueDown", onValueDown);
    uikit::WireMethod(r, "SetValue", &Counter::SetValue);
    r.Method("Add", &Counter::Add);
    r.Method("Subtract", &Counter::Subtract);
}

void Counter::Add(int32_t plus) {
    if (plus == 0) return;
    // Unsigned arithmetic wraps where signed overflow would be undefined. Adding 1 to 2147483647
    // gives -2147483648, still reported as a rise because the sign of the amount picks the
    // direction.
    DoHandleValue(static_cast<int32_t>(static_cast<uint32_t>(lastValue) + static_cast<uint32_t>(plus)),
                  plus > 0);
}

void Counter::Subtract(int32_t min) {
    if (min == 0) return;
    DoHandleValue(static_cast<int32_t>(static_cast<uint32_t>(lastValue) - static_cast<uint32_t>(min)),
                  min < 0);
}

bool Counter::DoHandleValue(int32_t value, bool higher) {
    if (value == lastValue) return false;
    // Stored before the events, so a listener that reads the counter sees the new value.
    lastValue = value;
    onValueChanged.Invoke(value);
    if (higher)
        onValueUp.Invoke(value);
    else
        onValueDown.Invoke(value);
    return true;
}
