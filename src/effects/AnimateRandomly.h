#pragma once
// One random motion of a decorative object: from its spawn pose it moves by a random distance on each
// axis, turns by a random angle and scales to a random size, along `curve` at `speed`, then reports to its
// manager and (with `hideWhenDone`) hides. Each run draws new targets.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/util/MinMaxFloat.h"

class TimedObjectsManager;

class AnimateRandomly : public engine::Component {
    ENGINE_TYPE(AnimateRandomly, engine::Component)
public:
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float speed = 1;
    bool doPositions = true;
    bool doRotations = false;
    MinMaxFloat distanceX;
    MinMaxFloat distanceY;
    MinMaxFloat distanceZ;
    MinMaxFloat rotation;
    // The end size; 1 keeps the size, so a designer who only wants motion does not see it vanish.
    MinMaxFloat scaling{1, 1};
    engine::Vector3 spawnPosition{0.0f};
    engine::Vector3 spawnRotation{0.0f};  // Euler degrees
    engine::Vector3 spawnScale{1.0f};
    engine::Ref<TimedObjectsManager> myManager;
    bool autoStart = false;
    bool hideWhenDone = false;
    bool useLocalPosition = false;

    // Shows the object if needed and runs from its current local pose.
    void Animate();
    // Runs from the given pose for `manager`.
    void Init(TimedObjectsManager* manager, const engine::Vector3& position,
              const engine::Vector3& eulerRotation, const engine::Vector3& scale);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Motion();
};
