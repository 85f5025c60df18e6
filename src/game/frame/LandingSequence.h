#pragma once
// The fall of an enemy from space onto the planet. A plain record held by each enemy that lands; `Land`
// returns the routine that moves the body, and the enemy runs it on itself (so the fall stops with it).
//
// The body turns kinematic for the fall, starts `spawnDistance` above its landing point and blends down
// to it over `spawnTime` seconds along `fallCurve`; a marker (`landingIndicator`) shows the landing point
// meanwhile. With `useRandomPos` the landing point is picked between the minimum and maximum angles away
// from the ship on each axis; otherwise the body drops straight down its own up axis.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

struct LandingSequence {
    engine::Ref<engine::SceneObject> landingIndicator;
    float maxHorizontalAngle = 60;
    float maxVerticalAngle = 60;
    float minHorizontalAngle = 10;
    float minVerticalAngle = 10;
    // Fall progress (0 to 1) to the blend from start to end; a curve without keys is a straight line.
    engine::AnimationCurve fallCurve;
    float spawnDistance = 200;
    float spawnTime = 3;
    // A fall is in progress. A body destroyed during its fall leaves it set.
    bool IsLanding = false;

    engine::Routine Land(engine::Ref<engine::RigidBody> body, std::function<void()> done, bool useRandomPos);

    // One offset angle in degrees: uniform in [-max, max], pushed out to -min or +min (even chance) when
    // it falls strictly inside (-min, min).
    static float PickAngle(float minAngle, float maxAngle);

    void Reflect(engine::Reflector& r) {
        r.Field("landingIndicator", landingIndicator);
        r.Field("maxHorizontalAngle", maxHorizontalAngle);
        r.Field("maxVerticalAngle", maxVerticalAngle);
        r.Field("minHorizontalAngle", minHorizontalAngle);
        r.Field("minVerticalAngle", minVerticalAngle);
        r.Field("fallCurve", fallCurve);
        r.Field("spawnDistance", spawnDistance);
        r.Field("spawnTime", spawnTime);
    }
};
