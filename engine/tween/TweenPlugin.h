#pragma once
// What a tween animates: a plugin reads its start value when the tween starts (after its delay) and writes
// the value for an eased progress. The manager owns the timing; plugins only interpolate.
#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace engine {

class ITweenPlugin {
public:
    virtual ~ITweenPlugin() = default;
    // Reads the start value.
    virtual void Startup() = 0;
    // Writes the value at eased progress `t`; `loopOffset` is the number of whole changes already added by
    // incremental loops (0 otherwise).
    virtual void Apply(float t, int loopOffset) = 0;
};

// The value types a tween can animate. Values are not clamped, so eases that overshoot (Back, Elastic)
// overshoot the value too. Integers animate as floats and are rounded (ties to even) when written.
template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Color>;

// Animates a value reached through a getter and a setter.
template <Tweenable T>
class ValuePlugin final : public ITweenPlugin {
public:
    using Store = std::conditional_t<std::is_same_v<T, int>, float, T>;

    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter(std::move(getter)), setter(std::move(setter)), end(static_cast<Store>(endValue)) {}

    void Startup() override {
        start = static_cast<Store>(getter());
        change = end - start;
    }
    void Apply(float t, int loopOffset) override {
        const Store v = start + change * (static_cast<float>(loopOffset) + t);
        if constexpr (std::is_same_v<T, int>) {
            setter(Mathf::RoundToInt(v));
        } else {
            setter(v);
        }
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    Store start{};
    Store end{};
    Store change{};
};

// Animates only the alpha of a colour; the other channels are re-read at every step so a colour tween
// running alongside keeps its effect.
class AlphaPlugin final : public ITweenPlugin {
public:
    AlphaPlugin(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha)
        : getter(std::move(getter)), setter(std::move(setter)), end(endAlpha) {}

    void Startup() override {
        start = getter().a;
        change = end - start;
    }
    void Apply(float t, int loopOffset) override {
        Color c = getter();
        c.a = start + change * (static_cast<float>(loopOffset) + t);
        setter(c);
    }

private:
    std::function<Color()> getter;
    std::function<void(Color)> setter;
    float start = 0.0f;
    float end = 0.0f;
    float change = 0.0f;
};

enum class RotateMode {
    Fast,           // each Euler angle takes the short way round (never more than 180 degrees)
    FastBeyond360,  // the Euler angles move by exactly end - start, so 720 spins twice
};

// Animates a rotation through Euler angles (degrees, applied z, x, y).
class EulerRotationPlugin final : public ITweenPlugin {
public:
    EulerRotationPlugin(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                        Vector3 endEuler, RotateMode mode)
        : getter(std::move(getter)), setter(std::move(setter)), end(endEuler), mode(mode) {}

    void Startup() override {
        start = Quat::EulerAngles(getter());
        change = end - start;
        if (mode == RotateMode::Fast) {
            for (int i = 0; i < 3; ++i)
                change[i] = Mathf::DeltaAngle(start[i], end[i]);
        }
    }
    void Apply(float t, int loopOffset) override {
        setter(Quat::Euler(start + change * (static_cast<float>(loopOffset) + t)));
    }

private:
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Vector3 end;
    RotateMode mode;
    Vector3 start{0.0f};
    Vector3 change{0.0f};
};

// Animates a rotation along the shorter arc to a target rotation. Incremental loops do not apply.
class QuaternionPlugin final : public ITweenPlugin {
public:
    QuaternionPlugin(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     Quaternion end)
        : getter(std::move(getter)), setter(std::move(setter)), end(end) {}

    void Startup() override { start = getter(); }
    void Apply(float t, int) override { setter(Quat::SlerpUnclamped(start, end, t)); }

private:
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Quaternion end;
    Quaternion start = Quat::Identity();
};

}  // namespace engine
