#include "src/game/enemies/MineEnemy.h"

#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE(MineEnemy)

void MineEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("landingSequence", landingSequence);
    r.Field("blastRadius", blastRadius);
    r.Field("blastDamage", blastDamage);
    r.Field("blastDamagesEnemies", blastDamagesEnemies);
    r.Field("blastTriggersMines", blastTriggersMines);
}

void MineEnemy::Start() {
    MovingStart();
    StartRoutine(landingSequence.Land(Body(), {}, true));
}

void MineEnemy::Update() {
    if (!landingSequence.IsLanding) BaseMovingEnemy::Update();
}

void MineEnemy::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.gameObject;
    if (!other) return;
    if (!playerLayer.Is(other->Layer())) return;
    TakeDamage(Health(), other->GetTransform().Position());
}

void MineEnemy::TakeDamage(float damage, const engine::Vector3& attackerPosition) {
    if (landingSequence.IsLanding && !EndSequence::IsRunning()) return;
    BaseMovingEnemy::TakeDamage(damage, attackerPosition);
}

// A chain reaction is walked with an explicit stack in the order a recursive walk would take: a mine set
// off by a blast runs its own blast (and everything that sets off) before the blast that hit it goes on to
// its next collider, and each mine's own death comes after its blast. The stack keeps a long chain of
// mines off the call stack.
namespace {
struct Blast {
    engine::Ref<MineEnemy> mine;
    engine::Vector3 center;
    int found;
    int next;
};
std::vector<Blast>& Blasts() {
    static std::vector<Blast> blasts;
    return blasts;
}
bool walkingChain = false;
}  // namespace

void MineEnemy::HandleDeath() {
    const engine::Vector3 center = Position();
    const int found = engine::Physics::OverlapSphereNonAlloc(center, blastRadius,
                                                             std::span<engine::Collider*>(collidersCache));
    std::vector<Blast>& blasts = Blasts();
    blasts.push_back(Blast{engine::Ref<MineEnemy>(this), center, found, 0});
    // Inside a chain, the walk below picks this blast up next.
    if (walkingChain) return;
    walkingChain = true;
    struct EndWalk {
        ~EndWalk() {
            walkingChain = false;
            Blasts().clear();  // empty unless a call below threw
        }
    } endWalk;
    while (!blasts.empty()) {
        const size_t top = blasts.size() - 1;
        MineEnemy* mine = blasts[top].mine.Get();
        if (!mine) {
            blasts.pop_back();
            continue;
        }
        if (blasts[top].next >= blasts[top].found) {
            blasts.pop_back();
            mine->BaseMovingEnemy::HandleDeath();
            continue;
        }
        const engine::Vector3 at = blasts[top].center;
        engine::Collider* collider = mine->collidersCache[size_t(blasts[top].next++)];
        // May push further blasts; `blasts[top]` is not touched again in this round.
        mine->Hit(collider, at);
    }
}

void MineEnemy::Hit(engine::Collider* collider, const engine::Vector3& center) {
    if (!collider) return;
    engine::SceneObject& object = collider->GetGameObject();
    if (PlayerController* player = object.GetComponentInParent<PlayerController>()) {
        player->TakeDamage(blastDamage, CAUSE_EXPLOSION);
        return;
    }
    BaseEnemy* enemy = object.GetComponentInParent<BaseEnemy>();
    if (!enemy) return;
    if (blastDamagesEnemies) enemy->TakeDamage(blastDamage, center);
    if (blastTriggersMines)
        // By type record: a chain asks this of every enemy in every blast.
        if (enemy->GetType().IsA(MineEnemy::StaticType())) static_cast<MineEnemy*>(enemy)->KillSelf();
}
