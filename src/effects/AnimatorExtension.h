#pragma once
// Sets an animator's parameters through AnimatorParameter records. A record loaded from content has its
// name but not yet its hash: the hash is taken here on first use.
#include "engine/anim/Animator.h"
#include "src/effects/AnimatorParameter.h"

namespace AnimatorExtension {

inline int Hash(AnimatorParameter& p) {
    if (p.parameterHash == 0 && !p.parameter.empty()) p.SetHash();
    return p.parameterHash;
}
inline void SetFloat(engine::Animator& a, AnimatorParameter& p, float value) {
    a.SetFloat(Hash(p), value);
}
inline void SetInteger(engine::Animator& a, AnimatorParameter& p, int value) {
    a.SetInteger(Hash(p), value);
}
inline void SetBool(engine::Animator& a, AnimatorParameter& p, bool value) {
    a.SetBool(Hash(p), value);
}
inline void SetTrigger(engine::Animator& a, AnimatorParameter& p) {
    a.SetTrigger(Hash(p));
}
inline void ResetTrigger(engine::Animator& a, AnimatorParameter& p) {
    a.ResetTrigger(Hash(p));
}

}  // namespace AnimatorExtension
