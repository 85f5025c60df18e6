/*
 * Plays one random motion as a routine that takes one step a frame. Animate reads the starting
 * pose from the transform, Init gets it from its caller, and both hand over to Motion through the
 * spawn fields. Motion draws its targets once, at the start of the run, and blends toward them
 * until its time has passed 1.
 */
#include "src/effects/AnimateRandomly.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "src/effects/TimedObjectsManager.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(AnimateRandomly)

void AnimateRandomly::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("curve", curve);
    r.Field("speed", speed);
    r.Field("doPositions", doPositions);
    r.Field("doRotations", doRotations);
    r.Field("distanceX", distanceX);
    r.Field("distanceY", distanceY);
    r.Field("distanceZ", distanceZ);
    r.Field("rotation", rotation);
    r.Field("scaling", scaling);
    r.Field("spawnPosition", spawnPosition);
    r.Field("spawnRotation", spawnRotation);
    r.Field("spawnScale", spawnScale);
    r.Field("myManager", myManager);
    r.Field("autoStart", autoStart);
    r.Field("hideWhenDone", hideWhenDone);
    r.Field("useLocalPosition", useLocalPosition);
    r.Method("Animate", &AnimateRandomly::Animate);
}

void AnimateRandomly::OnEnable() {
    // This happens on every enabling, not just the first, and each run starts from the pose the
    // object has at that moment.
    if (autoStart) Animate();
}

void AnimateRandomly::OnDisable() {
    // A parent was hidden: hide this one too, so it does not pop up mid-motion when the parent returns.
    if (hideWhenDone && GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void AnimateRandomly::Animate() {
    if (!IsActiveAndEnabled()) {
        GetGameObject().SetActive(true);
        SetEnabled(true);
        // Showing it may already have started a run (autoStart); one run at a time.
        StopAllRoutines();
    }
    const engine::Transform& t = GetTransform();
    spawnPosition = t.LocalPosition();
    spawnRotation = t.LocalEulerAngles();
    spawnScale = t.LocalScale();
    StartRoutine(Motion());
}

void AnimateRandomly::Init(TimedObjectsManager* manager, const Vector3& position,
                           const Vector3& eulerRotation, const Vector3& scale) {
    // The pose is only stored here. Motion writes it to the transform, and leaves out position or
    // rotation when doPositions or doRotations is off.
    myManager = manager;
    spawnPosition = position;
    spawnRotation = eulerRotation;
    spawnScale = scale;
    StartRoutine(Motion());
}

engine::Routine AnimateRandomly::Motion() {
    float t = 0;
    // The draw is an end size, not a factor: an object of scale 3 with a draw of 2 ends at 2.
    const Vector3 targetScale(scaling.GetRandom());
    // Angles are offsets in degrees, blended as plain numbers: from 350 with a draw of 20 the
    // target is 370, so the object turns on by 20 instead of swinging back to 10.
    Vector3 targetRotation = spawnRotation;
    if (doRotations) {
        targetRotation.x += rotation.GetRandom();
        targetRotation.y += rotation.GetRandom();
        targetRotation.z += rotation.GetRandom();
    }
    Vector3 targetPosition = spawnPosition;
    if (doPositions)
        targetPosition += Vector3(distanceX.GetRandom(), distanceY.GetRandom(), distanceZ.GetRandom());
    while (t <= 1) {
        // Time advances before the curve is read, so the last pass reads it past 1: steps of 0.3
        // give 0.3, 0.6, 0.9 and 1.2. With a speed of 0 or less the run does not end by itself.
        t += engine::Time::DeltaTime() * speed;
        const float c = curve.Evaluate(t);
        engine::Transform& tr = GetTransform();
        if (doPositions) {
            const Vector3 p = engine::Vec::Lerp(spawnPosition, targetPosition, c);
            if (useLocalPosition)
                tr.SetLocalPosition(p);
            else
                tr.SetPosition(p);
        }
        if (doRotations) tr.SetLocalEulerAngles(engine::Vec::Lerp(spawnRotation, targetRotation, c));
        tr.SetLocalScale(engine::Vec::Lerp(spawnScale, targetScale, c));
        co_await engine::NextFrame();
    }
    // The manager hears of the end before this run hides the object. A run that is stopped early
    // does not get here and reports nothing.
    if (TimedObjectsManager* manager = myManager.Get()) manager->Done(this);
    if (hideWhenDone) GetGameObject().SetActive(false);
}
