/*
 * Spins the object each frame about a normalised axis, so the length of `axis` has no effect and
 * `speed` alone sets the rate.
 */
#include "src/effects/RotateSimple.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "engine/platform/Random.h"

ENGINE_REGISTER_TYPE(RotateSimple)

void RotateSimple::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("randomizeAxisOnStart", randomizeAxisOnStart);
    r.Field("axis", axis);
    r.Field("speed", speed);
    r.Method("RandomizeAxis", &RotateSimple::RandomizeAxis);
}

void RotateSimple::RandomizeAxis() {
    // Normalising keeps only the direction of the three draws. They fill a cube, so directions
    // toward its corners come up somewhat more often.
    axis = engine::Vec::Normalized(engine::Vector3(float(engine::Random::Range(-100, 100)),
                                                   float(engine::Random::Range(-100, 100)),
                                                   float(engine::Random::Range(-100, 100))));
}

void RotateSimple::Start() {
    if (randomizeAxisOnStart) RandomizeAxis();
}

void RotateSimple::Update() {
    // At speed 100 a 0.02 s frame gives a step of length 2; with axis (1, 1, 0) that is about 1.41
    // degrees on each of x and y.
    GetTransform().Rotate(engine::Vec::Normalized(axis) * (engine::Time::DeltaTime() * speed));
}
