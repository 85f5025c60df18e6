#pragma once
// A named clip of transform motion: curves over time for components of its object's local position,
// Euler rotation and scale. A property without a curve is left as it is. The clip lasts until its
// latest key; a looping clip starts over from there.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Reflect.h"

namespace engine {

class Transform;

// Content writes the number.
enum class AnimatedProperty {
    LocalPositionX = 0,
    LocalPositionY = 1,
    LocalPositionZ = 2,
    LocalEulerX = 3,
    LocalEulerY = 4,
    LocalEulerZ = 5,
    LocalScaleX = 6,
    LocalScaleY = 7,
    LocalScaleZ = 8,
};

struct AnimationClipCurve {
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;

    void Reflect(Reflector& r) {
        r.Field("property", property);
        r.Field("curve", curve);
    }
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationClipCurve> curves;

    float Length() const {
        float end = 0;
        for (const AnimationClipCurve& c : curves)
            end = std::max(end, c.curve.EndTime());
        return end;
    }
    // Writes every animated property of `t` as the clip has it at `time`.
    void Sample(Transform& t, float time) const;

    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("loop", loop);
        r.Field("curves", curves);
    }
};

}  // namespace engine
