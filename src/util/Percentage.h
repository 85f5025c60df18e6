#pragma once
// A chance set by designers as 0..1 (shown to them as a whole percent). Values above 1 always succeed.
#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

struct Percentage {
    static constexpr std::string_view XML_ROOT = "Percentage";
    static constexpr int32_t MaxPercentage = 100;

    float chance = 0.5f;

    Percentage() = default;
    // A whole percent: Percentage(25) is a chance of 0.25.
    explicit Percentage(int32_t percent) : chance(static_cast<float>(percent) / 100.0f) {}

    // chance * 100 to the nearest integer, ties to even.
    int32_t Percent() const;
    void SetPercent(int32_t value) { chance = static_cast<float>(value) / 100.0f; }

    // True when a unit draw of the engine's shared generator (0 and 1 both reachable) is <= chance.
    bool Roll() const;

    void Reflect(engine::Reflector& r) { r.Field("chance", chance); }
    // Percent is derived and stays out of the XML form.
    void VisitXml(auto& v) { v.Element("chance", chance); }
};
