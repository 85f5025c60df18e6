/*
 * Keeps at most one delayed return to the pool pending per object, using the routine handle in
 * `isAnimating` to replace an earlier wait with a new one.
 */
#include "src/game/enemies/EffectPoolTimedObject.h"

#include "src/core/DevLog.h"
#include "src/game/enemies/EffectPool.h"

ENGINE_REGISTER_TYPE(EffectPoolTimedObject)

void EffectPoolTimedObject::Animate() {
    Animate(time);
}

void EffectPoolTimedObject::Animate(float seconds) {
    // An earlier wait left running would release the object before the new lifetime is over.
    if (!isAnimating.IsNull()) StopRoutine(isAnimating);
    isAnimating = {};
    isAnimating = StartRoutine(ReleaseAfter(seconds));
}

engine::Routine EffectPoolTimedObject::ReleaseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared first: releasing may hand the effect out again and animate it anew.
    isAnimating = {};
    Release();
}

void EffectPoolTimedObject::Release() {
    EffectPool* pool = parent.Get();
    if (!pool) {
        DevLog::LogError(this, "Pool", GetGameObject().GetName() + ": no effect pool to return to");
        return;
    }
    pool->Release(*this);
}
