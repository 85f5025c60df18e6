/*
 * Wobbles a local rotation from a per-frame routine with fading amplitude, then puts the starting
 * rotation back. The Shake overloads write the preset, amplitude and remaining time and start the
 * routine only when none is running; a running routine picks the new values up on its next step.
 * isRunning tells these cases apart, so whatever ends a running shake has to clear it.
 */
#include "src/game/frame/CameraShake.h"

#include <cmath>

#include "engine/core/Time.h"

using engine::Quaternion;
namespace Mathf = engine::Mathf;
namespace Quat = engine::Quat;

ENGINE_REGISTER_TYPE(CameraShake)

namespace {

// Exact float comparison works because the running data is a plain copy of its preset.
bool SameDrift(const MutatingFloat& a, const MutatingFloat& b) {
    return a.range.min == b.range.min && a.range.max == b.range.max && a.mutation == b.mutation &&
           a.speed == b.speed;
}

}  // namespace

bool ShakeData::SamePreset(const ShakeData& other) const {
    return name == other.name && shakeSpeed == other.shakeSpeed && shakeAmount == other.shakeAmount &&
           shakeDuration == other.shakeDuration && smooth == other.smooth &&
           smoothAngleDelta == other.smoothAngleDelta && SameDrift(wobbleX, other.wobbleX) &&
           SameDrift(wobbleY, other.wobbleY);
}

void CameraShake::Awake() {
    if (!transform) transform = &GetGameObject();
}

engine::Transform* CameraShake::Target() const {
    engine::SceneObject* o = transform.Get();
    return o ? &o->GetTransform() : nullptr;
}

void CameraShake::Shake() {
    Shake(defaultShake.shakeAmount, defaultShake.shakeDuration);
}

void CameraShake::Shake(float amount, float duration) {
    // A running default shake keeps the drift of its wobble factors; only a switch of preset copies it.
    if (!isRunning || !data.SamePreset(defaultShake)) data = defaultShake;
    severity = amount;
    // Replaces the remaining time instead of adding to it: with 0.2 seconds left, a request for
    // 0.5 leaves 0.5, and a shorter request shortens the shake.
    runShakeDuration = duration;
    if (!isRunning) routine = StartRoutine(ShakeRoutine());
}

void CameraShake::Shake(const ShakeData& shakeData) {
    // StopShake puts orig back before the new routine captures its resting rotation, so switching
    // presets does not make a wobbled pose the resting one.
    if (isRunning && !data.SamePreset(shakeData)) StopShake();
    if (!isRunning) data = shakeData;
    runShakeDuration = shakeData.shakeDuration;
    severity = shakeData.shakeAmount;
    if (!isRunning) routine = StartRoutine(ShakeRoutine());
}

void CameraShake::StopShake() {
    StopRoutine(routine);
    routine = {};
    // Only a shake that ran has a rotation to go back to.
    if (isRunning)
        if (engine::Transform* t = Target()) t->SetLocalRotation(orig);
    isRunning = false;
}

void CameraShake::OnDisable() {
    // Deactivation ends the routine; without this the next request would find a shake "running" forever.
    StopShake();
}

engine::Routine CameraShake::ShakeRoutine() {
    data.wobbleX.MutateGoal(wobbleRandom);
    data.wobbleY.MutateGoal(wobbleRandom);
    engine::Transform* t = Target();
    if (!t) co_return;
    isRunning = true;
    orig = t->LocalRotation();
    while (runShakeDuration > 0) {
        const float dt = engine::Time::DeltaTime();
        runShakeDuration -= dt;
        // Loses a share dt of its current value each frame: at 0.02 seconds per frame, 10 becomes
        // 9.8, then 9.604, and about 36% is left after one second.
        severity = Mathf::Lerp(severity, 0.0f, dt);
        const float phase = float(engine::Time::Elapsed()) * data.shakeSpeed;
        const float x = std::sin(phase) * severity * data.wobbleX.MutateOverTime(dt, wobbleRandom);
        const float y = std::cos(phase) * severity * data.wobbleY.MutateOverTime(dt, wobbleRandom);
        // Built from orig, not from the current rotation, so the offsets do not add up over
        // frames.
        const Quaternion goal = orig * Quat::Euler(x, y, 0);
        // Smoothing limits the turn per frame: 90 degrees per second at 0.02 seconds allows 1.8
        // degrees.
        if (data.smooth)
            t->SetLocalRotation(Quat::RotateTowards(t->LocalRotation(), goal, data.smoothAngleDelta * dt));
        else
            t->SetLocalRotation(goal);
        co_await engine::NextFrame();
        // The shaken object may be gone between frames.
        t = Target();
        if (!t) {
            isRunning = false;
            co_return;
        }
    }
    t->SetLocalRotation(orig);
    isRunning = false;
}
