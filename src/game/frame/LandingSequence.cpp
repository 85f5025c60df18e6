/*
 * Drops a body from space to the planet's surface over several frames. Land first settles the
 * direction, derives the end and start points from it with the origin as the planet's centre, then
 * advances the blend until `t` reaches 1 and snaps the body to the exact end. The body is looked
 * up again after each wait; if it is gone, the routine ends without calling `done`.
 */
#include "src/game/frame/LandingSequence.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"

using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

namespace {

void PlaceIndicator(engine::SceneObject* indicator, const Vector3& end) {
    if (!indicator) return;
    indicator->GetTransform().SetPosition(end);
    Planet::Attract(indicator->GetTransform(), true);
}

}  // namespace

float LandingSequence::PickAngle(float minAngle, float maxAngle) {
    float angle = engine::Random::Range(-1.0f, 1.0f) * maxAngle;
    // With limits 10 and 60, a draw of 0.1 gives 6 degrees, which becomes -10 or 10; a draw of
    // -0.5 gives -30 and stays.
    if (-minAngle < angle && angle < minAngle) angle = engine::Random::Value() < 0.5f ? -minAngle : minAngle;
    return angle;
}

engine::Routine LandingSequence::Land(engine::Ref<engine::RigidBody> body, std::function<void()> done,
                                      bool useRandomPos) {
    engine::RigidBody* rb = body.Get();
    if (!rb) co_return;
    IsLanding = true;
    rb->SetKinematic(true);
    engine::SceneObject* indicator = landingIndicator.Get();
    if (indicator) {
        indicator->SetActive(true);
        Planet::Attract(indicator->GetTransform(), true);
    }

    Vector3 up = rb->GetTransform().Up();
    if (useRandomPos) {
        const float h = PickAngle(minHorizontalAngle, maxHorizontalAngle);
        const float v = PickAngle(minVerticalAngle, maxVerticalAngle);
        const Vector3 around = Vec::Normalized(Quat::Euler(h, v, 0) * PlayerController::Pos());
        // Without a ship there is nothing to land near: keep the body's own axis rather than the centre.
        if (Vec::SqrMagnitude(around) > 0) up = around;
    }
    up = Vec::Normalized(up);
    const Vector3 end = up * Planet::Radius();
    // With radius 50 and spawnDistance 200, the body starts 250 from the centre and ends at 50.
    const Vector3 start = end + up * spawnDistance;
    const Quaternion rotation = Quat::FromToRotation(Vec::Up(), Vec::Normalized(end));
    // The first pose is a teleport: travelling there would sweep the body through whatever lies between.
    rb->SetPosition(start);
    rb->SetRotation(rotation);
    rb->GetTransform().SetPositionAndRotation(start, rotation);

    const bool linear = fallCurve.keys.empty();
    float t = 0;
    while (true) {
        // A spawnTime of 0 or less completes the fall in one step and avoids the division.
        t += spawnTime > 0 ? engine::Time::DeltaTime() / spawnTime : 1.0f;
        rb = body.Get();
        if (!rb) co_return;
        const float blend = linear ? engine::Mathf::Clamp01(t) : fallCurve.Evaluate(t);
        // Unclamped, so a curve that leaves the range 0 to 1 can overshoot either point.
        rb->MovePosition(Vec::LerpUnclamped(start, end, blend));
        PlaceIndicator(landingIndicator.Get(), end);
        co_await engine::NextFrame();
        // Tested after the wait, so the last move gets its frame before the snap below.
        if (t >= 1) break;
    }

    rb = body.Get();
    if (!rb) co_return;
    // A curve need not end at exactly 1, so the landing point is set outright.
    rb->SetPosition(end);
    rb->GetTransform().SetPosition(end);
    IsLanding = false;
    if (engine::SceneObject* marker = landingIndicator.Get()) marker->SetActive(false);
    rb->SetKinematic(false);
    // Called last, so the callback finds IsLanding false and the body no longer kinematic.
    if (done) done();
}
