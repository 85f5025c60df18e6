#pragma once
// A duration that designers and save data can hold: only the ticks (100 ns each) are stored; Span and
// Seconds are views of them.
#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/platform/TimeSpan.h"

struct TimeSpanSerializable {
    static constexpr std::string_view XML_ROOT = "TimeSpanSerializable";
    static constexpr float TICKS_PER_SECOND = 10'000'000.0f;

    int64_t ticks = 0;

    TimeSpanSerializable() = default;
    // Rounded to the nearest whole millisecond (ties away from zero). Throws as TimeSpan::FromSeconds does
    // for NaN and out-of-range values.
    explicit TimeSpanSerializable(double seconds);
    explicit TimeSpanSerializable(int32_t minutes);
    TimeSpanSerializable(engine::TimeSpan span) : ticks(span.ticks) {}

    engine::TimeSpan Span() const { return engine::TimeSpan(ticks); }
    void SetSpan(engine::TimeSpan span) { ticks = span.ticks; }
    operator engine::TimeSpan() const { return Span(); }

    // ticks / 10,000,000 in single precision.
    float Seconds() const { return static_cast<float>(ticks) / TICKS_PER_SECOND; }

    void Reflect(engine::Reflector& r) { r.Field("ticks", ticks); }
    void VisitXml(auto& v) { v.Attribute("ticks", ticks); }
};
