/*
 * Poses a transform from a clip's curves: it reads the current local values, overwrites the
 * components that have a curve, and writes back only the vectors it touched.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Transform.h"

namespace engine {

void AnimationClip::Sample(Transform& t, float time) const {
    if (curves.empty()) return;
    Vector3 position = t.LocalPosition();
    Vector3 euler = t.LocalEulerAngles();
    Vector3 scale = t.LocalScale();
    bool moved = false, turned = false, scaled = false;
    for (const AnimationClipCurve& c : curves) {
        const int p = int(c.property);
        // Content may hold a number outside the enum; such a curve is skipped. Property 7 lands in
        // scale[1].
        if (p < 0 || p > 8) continue;
        const float v = c.curve.Evaluate(time);
        if (p < 3) {
            position[p] = v;
            moved = true;
        } else if (p < 6) {
            euler[p - 3] = v;
            turned = true;
        } else {
            scale[p - 6] = v;
            scaled = true;
        }
    }
    if (moved) t.SetLocalPosition(position);
    if (turned) t.SetLocalEulerAngles(euler);
    if (scaled) t.SetLocalScale(scale);
}

}  // namespace engine
