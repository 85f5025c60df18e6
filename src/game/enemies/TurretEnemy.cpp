/*
 * Runs a turret from hidden to destroyed. Start sinks it to its hidden height and listens to the
 * spawner's waves; a wave that has reached its activation number starts two routines side by side,
 * one that moves it up and exposes it, one that lets it fire after a delay. Update then turns the
 * ring and fires on the timer, and damage counts only once the turret is exposed. Death stops both
 * routines, leaves the wreck and coins, and lowers the shared turret count, which ends the level
 * at zero.
 */
#include "src/game/enemies/TurretEnemy.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/core/DevLog.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/Planet.h"
#include "src/ui/UI_Banner.h"
#include "src/ui/UI_ScreenPointer.h"
#include "src/ui/UI_ScreenPointerController.h"

using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(TurretEnemy)

namespace {
// An unset or already destroyed object is skipped, so each marker, shield or laser is optional.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void TurretEnemy::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("numberOfCurrencyObjects", numberOfCurrencyObjects);
    r.Field("flamethrowerTemplate", flamethrowerTemplate);
    r.Field("flamethrowerPosition", flamethrowerPosition);
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("hitPointsParent", hitPointsParent);
    r.Field("hitPoints", hitPoints);
    r.Field("shieldObject", shieldObject);
    r.Field("laserObject", laserObject);
    r.Field("shootMeObject", shootMeObject);
    r.Field("onAppearFromGroundFeedback", onAppearFromGroundFeedback);
    r.Field("risingDust", risingDust);
    r.Field("attackRate", attackRate);
    r.Field("shouldAutoAimTurrets", shouldAutoAimTurrets);
    r.Field("hideHeightFromWorldCenter", hideHeightFromWorldCenter);
    r.Field("fightHeightFromWorldCenter", fightHeightFromWorldCenter);
    r.Field("appearCurve", appearCurve);
    r.Field("timeTakenToAppear", timeTakenToAppear);
    r.Field("fireDelay", fireDelay);
    r.Field("waveToActivate", waveToActivate);
    r.Field("projectilePool", projectilePool);
}

ProjectilePool* TurretEnemy::Pool() const {
    if (ProjectilePool* own = projectilePool.Get()) return own;
    const GameController* controller = BaseGameController::gameController.Get();
    return controller ? controller->enemyProjectiles.Get() : nullptr;
}

// Scales the direction from the world origin to the turret: at (0, 0, 5) a height of 12 gives (0,
// 0, 12). The current height does not matter, only the direction.
Vector3 TurretEnemy::HeightPosition(float height) const {
    Vector3 up = Vec::Normalized(GetTransform().Position());
    // A turret placed on the centre has no direction of its own: it rises along its up axis.
    if (Vec::SqrMagnitude(up) == 0) up = GetTransform().Up();
    return up * height;
}

void TurretEnemy::Start() {
    attackTimer = Timer(attackRate);
    attackTimer.Start();
    SetShown(shootMeObject, false);
    SetShown(laserObject, false);
    if (Spawner* spawner = Spawner::i.Get())
        waveListener = spawner->onWaveChanged.Add(this, [this](int32_t wave) { OnWaveChanged(wave); });
    // Upright where it stands, so it rises along the surface's normal and its guns stand on the ground.
    Planet::Attract(GetTransform(), true);
    for (engine::Ref<TurretHitPoint>& ref : hitPoints) {
        TurretHitPoint* point = ref.Get();
        if (!point) continue;
        Planet::Attract(point->GetTransform(), true);
        if (point->isWeakPoint)
            point->onDeathEvent.Add(this, [this](BaseEnemy* dead) { OnWeakPointDeath(dead); });
    }
    // Must come after the turret is set upright: with a hidden height of 0 it lands on the centre,
    // and the later rise can then take its direction only from the up axis.
    GetTransform().SetPosition(HeightPosition(hideHeightFromWorldCenter));
    BaseStaticEnemy::Start();
    // With a turret multiplier of 0.5 and two completed levels the factor is 0.5 x 2 + 1 = 2, so a
    // maxHealth of 100 starts as 200.
    SetHealth(maxHealth * Spawner::CurrentTurretMultiplier());
}

// Covers a turret removed without dying, whose arrow would otherwise still be held. If the spawner
// went first, there is no event left to leave.
void TurretEnemy::OnDestroy() {
    if (Spawner* spawner = Spawner::i.Get()) spawner->onWaveChanged.Remove(waveListener);
    if (UI_ScreenPointerController* pointers = UI_ScreenPointerController::instance.Get())
        pointers->DeactivateArrow(screenPointer.Get());
    screenPointer.Reset();
}

void TurretEnemy::OnWaveChanged(int32_t wave) {
    // Waves are zero-based: with waveToActivate 2, waves 0 and 1 are ignored, while 2 and every
    // later one pass as long as the turret lives, repeating the feedback and banner.
    if (wave < waveToActivate || !IsAlive() || GetGameObject().IsDestroying()) return;
    if (engine::FeedbackPlayer* feedback = onAppearFromGroundFeedback.Get()) feedback->Play();
    if (UI_Banner* banner = UI_Banner::instance.Get()) banner->ShowWarningBanner();
    StartRoutine(Rise());
    StartRoutine(ActivateAfterRise());
}

bool TurretEnemy::PlaceDust() {
    engine::ParticleSystem* dust = risingDust.Get();
    if (!dust) return false;
    dust->GetTransform().SetPosition(HeightPosition(Planet::Radius()));
    return true;
}

void TurretEnemy::StopDust() {
    // Stops emitting; the dust already thrown settles by itself.
    if (engine::ParticleSystem* dust = risingDust.Get()) dust->Stop(true);
}

engine::Routine TurretEnemy::Rise() {
    rising = true;
    const Vector3 from = GetTransform().Position();
    const Vector3 to = HeightPosition(fightHeightFromWorldCenter);
    const bool linear = appearCurve.keys.empty();
    // A turret risen already is raised again on later waves without moving: no dust then.
    const bool moves = Vec::SqrMagnitude(to - from) > 1e-6f;
    // PlaceDust comes last in the test: it puts the system on the ground before it plays, and its
    // true result guarantees that risingDust is set.
    if (moves && timeTakenToAppear > 0 && PlaceDust()) risingDust->Play();
    // With no rise time the loop is skipped, which also avoids dividing by zero. Otherwise a 0.5
    // second frame of a 2 second rise adds 0.25, and the cap keeps a long frame from passing 1.
    // The last step does not wait, so the exposure below follows in the same frame.
    for (float t = 0; timeTakenToAppear > 0 && t < 1;) {
        t = std::min(1.0f, t + engine::Time::DeltaTime() / timeTakenToAppear);
        const float blend = linear ? t : appearCurve.Evaluate(t);
        // Unclamped, so a curve that goes above 1 can lift the turret past its fighting height for
        // a moment.
        GetTransform().SetPosition(Vec::LerpUnclamped(from, to, blend));
        if (moves) PlaceDust();
        if (t < 1) co_await engine::NextFrame();
    }
    // A curve need not end at exactly 1; this sets the final height whatever it returned.
    GetTransform().SetPosition(to);
    if (moves) StopDust();
    rising = false;
    // Raised again on a later wave: the arrow it has stays, so there is never a second one.
    if (!screenPointer)
        if (UI_ScreenPointerController* pointers = UI_ScreenPointerController::instance.Get())
            screenPointer = pointers->ActivateArrow(engine::Color(1, 0, 0, 1), GetGameObject(), true);
    for (engine::Ref<TurretHitPoint>& ref : hitPoints)
        if (TurretHitPoint* point = ref.Get()) {
            point->isActive = true;
            point->affectedByAutoAim = shouldAutoAimTurrets;
        }
    Expose(true);
}

engine::Routine TurretEnemy::ActivateAfterRise() {
    // Counts from the wave's start, not from the end of the rise, so it has to include the rise
    // time: with the defaults, 1 + 2 = 3 seconds.
    co_await engine::WaitForSeconds(fireDelay + timeTakenToAppear);
    isActive = true;
}

// Shared by the end of the rise and the death of a weak point; the latter passes false and leaves
// the markers as they are.
void TurretEnemy::Expose(bool showMarkers) {
    canTakeDamage = true;
    SetShown(shieldObject, false);
    affectedByAutoAim = true;
    if (showMarkers) {
        SetShown(shootMeObject, true);
        SetShown(laserObject, true);
    }
}

void TurretEnemy::OnWeakPointDeath(BaseEnemy* point) {
    // Fire loops over this list, so a removed point shoots no more. References that have become
    // empty are dropped in the same pass.
    std::erase_if(hitPoints,
                  [point](const engine::Ref<TurretHitPoint>& p) { return !p || p.Get() == point; });
    Expose(false);
}

void TurretEnemy::Update() {
    if (!isActive) return;
    if (engine::SceneObject* ring = hitPointsParent.Get()) {
        engine::Transform& t = ring->GetTransform();
        // Multiplying on the right turns the ring about its own up axis, however the turret is
        // tilted on the planet. At 5 degrees per second a 0.02 second frame adds 0.1 degrees.
        t.SetRotation(t.Rotation() * Quat::AngleAxis(rotationSpeed * engine::Time::DeltaTime(), Vec::Up()));
    }
    // At most one volley per frame; the timer restarts even when no pool was found, and missed
    // volleys are not made up.
    if (attackTimer.IsDone()) {
        Fire();
        attackTimer.Start();
    }
}

void TurretEnemy::Fire() {
    ProjectilePool* pool = Pool();
    if (!pool) return;
    for (engine::Ref<TurretHitPoint>& ref : hitPoints)
        if (TurretHitPoint* point = ref.Get()) {
            const engine::Transform& t = point->GetTransform();
            pool->Spawn(t.Position(), t.Rotation());
        }
}

void TurretEnemy::TakeDamage(float damage, const Vector3& attackerPosition) {
    // Until the turret is exposed, hits are dropped here and never reach the base class.
    if (!canTakeDamage) return;
    BaseStaticEnemy::TakeDamage(damage, attackerPosition);
}

void TurretEnemy::HandleDeath() {
    // Comes first, so that neither a running rise nor the pending activation can move or arm the
    // turret after its death.
    StopAllRoutines();
    if (rising) {
        // A rise cut short ends where it was going.
        GetTransform().SetPosition(HeightPosition(fightHeightFromWorldCenter));
        StopDust();
        rising = false;
    }
    isActive = false;
    // Read after the snap to fighting height, so the coins and the planet's destruction use the
    // risen position even when the rise was cut short.
    const Vector3 position = GetTransform().Position();
    if (flamethrowerTemplate.IsSet()) {
        const engine::SceneObject* at = flamethrowerPosition.Get();
        const engine::Transform& pose = at ? at->GetTransform() : GetTransform();
        // A wreck that fails to load is only logged; the steps below must still run, or the turret
        // count would never reach zero.
        try {
            engine::SceneObject* wreck = flamethrowerTemplate.Instantiate(pose.Position(), pose.Rotation());
            if (EndSequence* end = EndSequence::i.Get(); end && wreck) end->flamethrowers.emplace_back(wreck);
        } catch (const std::exception& e) {
            DevLog::LogError(this, "Enemies", GetGameObject().GetName() + ": " + e.what());
        }
    }
    CurrencyController::Spawn(position, numberOfCurrencyObjects);
    if (UI_ScreenPointerController* pointers = UI_ScreenPointerController::instance.Get())
        pointers->DeactivateArrow(screenPointer.Get());
    screenPointer.Reset();
    BaseStaticEnemy::HandleDeath();
    // Lowered before the test below: with two turrets, the first death leaves 1 and the level goes
    // on, the second leaves 0 and destroys the planet.
    --Spawner::aliveTurrets;
    if (Spawner* spawner = Spawner::i.Get()) spawner->ReportTurretDestroyed();
    if (Spawner::aliveTurrets <= 0)
        if (EndSequence* end = EndSequence::i.Get()) end->DestroyPlanet(position);
}
