/*
 * Builds the chain on the first start, links each segment to the one in front, and lands only the
 * head, since the others follow it. `pieces` is the ordered chain: its first entry is the head,
 * and `RemovePiece` rebuilds the head flags and front links from it after a death. When the list
 * is empty, the snake's object is destroyed and the destroy callback is called if one is set.
 */
#include "src/game/enemies/SnakeEnemyController.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "src/core/DevLog.h"

using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(SnakeEnemyController)

void SnakeEnemyController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("snakeHeadTemplate", snakeHeadTemplate);
    r.Field("snakeEnemyTemplate", snakeEnemyTemplate);
    r.Field("landingSequence", landingSequence);
    r.Field("numberOfSegments", numberOfSegments);
    r.Field("spaceBetween", spaceBetween);
    r.Field("positionInterpolation", positionInterpolation);
    r.Field("autoLandingSequence", autoLandingSequence);
}

void SnakeEnemyController::Start() {
    // A second `Start` must not add another set of segments.
    if (built) return;
    built = true;
    // Built standing as the snake's object stands, so a snake placed on the surface falls along its normal.
    const Vector3 at = GetTransform().Position();
    const engine::Quaternion upright = GetTransform().Rotation();
    SnakeEnemy* front = nullptr;
    for (int32_t k = 0; k < numberOfSegments; ++k) {
        const engine::TemplateRef<SnakeEnemy>& source = k == 0 ? snakeHeadTemplate : snakeEnemyTemplate;
        SnakeEnemy* piece = nullptr;
        try {
            piece = source.Instantiate(at, upright, &GetTransform());
        } catch (const std::exception& e) {
            DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": " + e.what());
        }
        // A segment that could not be made is skipped and the next one links to the last that was;
        // if the head template fails, the first body segment made becomes the head.
        if (!piece) continue;
        piece->controller = this;
        piece->isHead = front == nullptr;
        piece->frontPiece = front;
        if (!piece->coll) piece->coll = piece->GetComponent<engine::Collider>();
        pieces.emplace_back(piece);
        front = piece;
    }
    // Each pair is visited once: 5 segments make 10 pairs.
    for (size_t a = 0; a < pieces.size(); ++a)
        for (size_t b = a + 1; b < pieces.size(); ++b) {
            engine::Collider* ca = pieces[a]->coll.Get();
            engine::Collider* cb = pieces[b]->coll.Get();
            if (ca && cb) engine::Physics::IgnoreCollision(*ca, *cb);
        }
    if (pieces.empty()) {
        // Nothing to build from: the snake counts as destroyed at once.
        engine::Destroy(&GetGameObject());
        if (_onWholeSnakeDestroyed) _onWholeSnakeDestroyed();
        return;
    }
    head = pieces.front().Get();
    engine::Transform& t = head->GetTransform();
    // Multiplied on the right, so the turn is about the head's own up axis: it stays upright and
    // gets a random heading.
    t.SetRotation(t.Rotation() * Quat::AngleAxis(engine::Random::Range(0.0f, 360.0f), Vec::Up()));
    if (autoLandingSequence) Land(true);
}

void SnakeEnemyController::Land(bool useRandomPos) {
    SnakeEnemy* h = head.Get();
    if (!h || !h->Body()) return;
    StartRoutine(landingSequence.Land(engine::Ref<engine::RigidBody>(h->Body()), nullptr, useRandomPos));
}

void SnakeEnemyController::DoLandingSequence() {
    Land(false);
}

void SnakeEnemyController::RemovePiece(SnakeEnemy* piece) {
    // Null references go too, which is why the loop below can use each entry unchecked.
    std::erase_if(pieces, [piece](const engine::Ref<SnakeEnemy>& p) { return !p || p.Get() == piece; });
    if (pieces.empty()) {
        head.Reset();
        engine::Destroy(&GetGameObject());
        // Once: a second removal finds no callback.
        if (auto done = std::exchange(_onWholeSnakeDestroyed, nullptr)) done();
        return;
    }
    SnakeEnemy* front = nullptr;
    for (engine::Ref<SnakeEnemy>& ref : pieces) {
        SnakeEnemy* p = ref.Get();
        p->isHead = front == nullptr;
        // Every remaining segment plays its hit feedback, so the whole snake reacts to the loss of
        // one.
        if (engine::FeedbackPlayer* feedback = p->onHit.Get()) feedback->Play();
        p->frontPiece = front;
        front = p;
    }
    head = pieces.front().Get();
}

Vector3 SnakeEnemyController::GetHeadPos() const {
    SnakeEnemy* h = head.Get();
    return h ? h->Position() : GetTransform().Position();
}
