#include "engine/anim/Gradient.h"

namespace engine {
namespace {

// Keys are scanned rather than searched, so unsorted content works; gradients hold a handful of keys.
// Among keys sharing a time, the earlier entry counts as first.
template <class Key, class Value, class Get, class Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get,
                   Mix mix) {
    if (keys.empty()) return fallback;
    const Key* before = nullptr;  // latest key at or before t
    const Key* after = nullptr;   // earliest key after t
    const Key* atOrAfter = nullptr;
    const Key* first = &keys.front();
    const Key* last = &keys.front();
    for (const Key& k : keys) {
        if (k.time < first->time) first = &k;
        if (k.time >= last->time) last = &k;
        if (k.time <= t) {
            if (!before || k.time >= before->time) before = &k;
        } else if (!after || k.time < after->time) {
            after = &k;
        }
        if (k.time >= t && (!atOrAfter || k.time < atOrAfter->time)) atOrAfter = &k;
    }
    if (mode == GradientMode::Fixed) return get(atOrAfter ? *atOrAfter : *last);
    if (!before) return get(*first);
    if (!after) return get(*before);
    const float f = (t - before->time) / (after->time - before->time);
    return mix(get(*before), get(*after), f);
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    struct Rgb {
        float r, g, b;
    };
    const Rgb rgb = EvaluateKeys(
        colorKeys, time, mode, Rgb{1.0f, 1.0f, 1.0f},
        [](const GradientColorKey& k) {
            return Rgb{k.color.r, k.color.g, k.color.b};
        },
        [](const Rgb& a, const Rgb& b, float f) {
            return Rgb{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
        });
    const float alpha = EvaluateKeys(
        alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return Color(rgb.r, rgb.g, rgb.b, alpha);
}

}  // namespace engine
