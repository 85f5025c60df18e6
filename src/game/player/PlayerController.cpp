/*
 * Steers the ship over the planet, aims it, fires its guns and keeps its health, lives and timed
 * power-ups. Start builds the model, applies the skin and prepares the shooting pattern. Each
 * Update then reads the joystick, turns the model, may search for a target, moves the body, ends
 * expired power-ups and fires. Power-ups set a flag and an end time and change the shared shooting
 * pattern; ExpirePowerUps undoes them. Health at 0 or below is the dead state that most entry
 * points test first.
 */
#include "src/game/player/PlayerController.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "src/core/DevLog.h"
#include "src/game/analytics/Analytics.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/frame/ProjectilePool.h"
#include "src/game/frame/UIController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/DamageableLookup.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerMatchStats.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/player/PowerUpController.h"
#include "src/game/player/Projectile.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/ui/UI_Health.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "src/ui/UI_Score.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

ENGINE_REGISTER_TYPE(PlayerController)

engine::Ref<PlayerController> PlayerController::i;

namespace {
constexpr const char* CATEGORY = "Player";
constexpr int TARGET_BUFFER = 256;

// The one clock for power-up end times and invulnerability, which are stored as moments on it and
// not as remaining seconds.
float Now() {
    return float(engine::Time::Elapsed());
}

GameController* Controller() {
    return BaseGameController::gameController.Get();
}

GameplayController* Gameplay() {
    GameController* c = Controller();
    return c ? c->gameplay.Get() : nullptr;
}
}  // namespace

void PlayerController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("knockBack", knockBack);
    r.Field("shipTransform", shipTransform);
    r.Field("forwardMovement", forwardMovement);
    r.Field("rotationRate", rotationRate);
    r.Field("endGameMoveSpeedMultiplier", endGameMoveSpeedMultiplier);
    r.Field("shootingPattern", shootingPattern);
    r.Field("haveAutoRetarget", haveAutoRetarget);
    r.Field("retargetMaxAngle", retargetMaxAngle);
    r.Field("retargetEnemyRadius", retargetEnemyRadius);
    r.Field("enemyLayer", enemyLayer);
    r.Field("dangerDistance", dangerDistance);
    r.Field("circleLine", circleLine);
    r.Field("retargetCirclePoints", retargetCirclePoints);
    r.Field("alwaysRetarget", alwaysRetarget);
    r.Field("maxHealth", maxHealth);
    r.Field("reviveInvulnerabilityTime", reviveInvulnerabilityTime);
    r.Field("extraLiveText", extraLiveText);
    r.Field("skinsController", skinsController);
    r.Field("deathDelay", deathDelay);
    r.Field("fireAttackRateMultiplier", fireAttackRateMultiplier);
    r.Field("magnetIncrease", magnetIncrease);
    r.Field("piercingDistance", piercingDistance);
    r.Field("piercingWidth", piercingWidth);
    r.Field("piercingDamageMultiplier", piercingDamageMultiplier);
    r.Field("piercingTemplate", piercingTemplate);
    r.Field("rocketAoeRadius", rocketAoeRadius);
    r.Field("rocketFireRateMultiplier", rocketFireRateMultiplier);
    r.Field("joystick", joystick);
}

// ---- start ----

void PlayerController::Awake() {
    i = this;
    PlayerMatchStats::Reset();
    PlayerMatchStats::Current().hasShip = true;
    health = maxHealth;
    // Squared once, so SearchTarget can compare squared distances without taking roots: a distance
    // of 5 is kept as 25.
    dangerSqr = dangerDistance * dangerDistance;
    Super::Awake();
}

void PlayerController::Start() {
    moveSpeed = forwardMovement;
    planetRadius = Planet::Radius();
    // The order matters. SetUpShip provides the model whose sockets are counted and used below,
    // ApplySkin provides the pattern levels that MakeLaserLines sizes its lines from, and
    // Initialize comes after the lines exist because it switches them off and sets their width.
    SetUpShip();
    ApplySkin();
    PlayerMatchStats::Current().livesLeft = livesLeft;
    if (UI_Health* hud = UI_Health::instance.Get()) hud->SetUpHealth(livesLeft);
    MakeLaserLines();
    PlayerShip* model = ship.Get();
    shootingPattern.Initialize(model ? model->Sockets() : std::vector<engine::SceneObject*>{});
    // No circle at all for a count of 0 or less: there is no angle step to draw it with.
    if (engine::LineRenderer* circle = circleLine.Get())
        circle->SetPositionCount(retargetCirclePoints > 0 ? retargetCirclePoints + 1 : 0);
}

void PlayerController::SetUpShip() {
    engine::SceneObject* holder = shipTransform.Get();
    const PlayerSkinsController* skins = skinsController.Get();
    // The skin's own model is preferred; a missing skin, template or holder leads to the search
    // below.
    const PlayerSkin* skin = skins ? skins->GetSkin(skins->CurrentSkin()) : nullptr;
    if (skin && skin->shipTemplate.IsSet() && holder)
        ship = skin->shipTemplate.Instantiate(&holder->GetTransform());
    // Without a skin the model may already stand under the model transform (test scenes).
    if (!ship && holder) ship = holder->GetComponentInChildren<PlayerShip>();
    // The rest of the class copes with a missing model by testing the reference, so the ship can
    // still be steered, but it gets no gun sockets.
    if (!ship) {
        DevLog::LogError(this, CATEGORY, GetGameObject().GetName() + ": the ship has no model (PlayerShip)");
        return;
    }
    PlayerShip::SetShown(ship->endSequenceParticle, false);
    PlayerShip::SetShown(ship->menuParticle, false);
}

void PlayerController::ApplySkin() {
    const PlayerSkinsController* skins = skinsController.Get();
    const PlayerSkin* skin = skins ? skins->GetSkin(skins->CurrentSkin()) : nullptr;
    DirectionalShootingPatterns& p = shootingPattern;
    if (skin) {
        p.directions = skin->firePattern;
        if (const Upgrade* damage = skin->bulletDamage.Get()) p.damage = damage->Value();
        if (const Upgrade* rate = skin->attackSpeed.Get()) p.attackRate = rate->Value();
        livesLeft = skins->GetExtraLives(skins->CurrentSkin());
    } else {
        livesLeft = 1;
    }
    if (PowerUpController* powerUps = PowerUpController::instance.Get()) {
        if (skin)
            for (const PowerUpData& data : skin->powerUpThatCanDrop)
                powerUps->AddPowerUp(data);
        // Called after the skin's own kinds were added, and also when there is no skin.
        powerUps->FinalizePowerUps();
    }
    p.laserDistance = piercingDistance;
    // Must follow the damage upgrade above, since it is derived from it: damage 10 with a
    // multiplier of 0.5 gives 5.
    p.laserDamage = p.damage * piercingDamageMultiplier;
    p.laserRadius = piercingWidth;
    p.rocketAoe = rocketAoeRadius;
    const Upgrade* damage = skin ? skin->bulletDamage.Get() : nullptr;
    const int damageLevels = damage ? int(damage->values.size()) : 0;
    // Shifts the upgrade level by one so that 0 can mean no damage upgrade: none gives -1 + 1 = 0,
    // level 2 of 5 values gives 3, and level 5 is held at 5.
    p.damageUpgradeLevel = std::clamp((damage ? damage->Level() : -1) + 1, 0, damageLevels);
}

void PlayerController::MakeLaserLines() {
    shootingPattern.laserLine.clear();
    PlayerShip* model = ship.Get();
    if (!model || !piercingTemplate.IsSet()) return;
    // Every level's lines must fit, whichever level the multi-shot has reached: counted from the largest.
    const int count = shootingPattern.MaxDirectionCount() * int(model->Sockets().size()) * 2;
    // The count is doubled because the backward volley needs lines of its own: 5 directions on 2
    // sockets make 20.
    for (int k = 0; k < count; ++k)
        if (engine::LineRenderer* line = piercingTemplate.Instantiate(&model->GetTransform()))
            shootingPattern.laserLine.emplace_back(line);
}

// ---- every frame ----

void PlayerController::Update() {
    // A dead ship also stops moving, aiming and ending power-ups, not just shooting.
    if (health <= 0 || EndSequence::IsGameOver()) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& body = GetTransform();
    engine::Transform* model = Model();

    engine::ui::IJoystick* stick = Joystick();
    const Vector2 j = stick ? -stick->Direction() : Vector2(0.0f);
    targetDir = body.TransformDirection(Vector3(j.x, 0, j.y));
    // targetDir already carries the stick's length, so the speed grows with its square: half a
    // tilt moves the ship at a quarter of moveSpeed.
    moveAmount = targetDir * (moveSpeed * Vec::Magnitude(j));

    // A centred stick gives no direction to look along, so the model keeps its last facing.
    if (model && Vec::SqrMagnitude(targetDir) > 0) {
        const Quaternion look = Quat::LookRotation(targetDir, body.Up());
        // rotationRate is a share per frame, not per second: at 0.2 the model covers about a fifth
        // of the remaining turn in each frame.
        model->SetRotation(Quat::Lerp(model->Rotation(), look, rotationRate));
    }

    bool found = false;
    if (haveAutoRetarget) {
        if (alwaysRetarget) DrawAimingCircle();
        if (engine::LineRenderer* circle = circleLine.Get()) circle->SetEnabled(alwaysRetarget);
        // With alwaysRetarget the search runs every frame; otherwise only in the frame the stick
        // is let go, which turns the ship to an enemy once.
        if (alwaysRetarget || (stick && stick->ReleasedThisFrame())) found = SearchTarget();
    }

    // The ship is moved only by the planet step below; speed left over from a collision would make
    // it drift.
    if (engine::RigidBody* rb = this->body.Get()) rb->SetVelocity(Vector3(0.0f));
    Planet::MoveOnPlanetWorld(*this, moveAmount * dt, true);

    // During the end sequence the ship can still be steered, but power-ups no longer expire and
    // the guns stay silent.
    if (EndSequence::IsRunning()) return;
    ExpirePowerUps(Now());
    TrimIdlePool();
    // With alwaysRetarget the guns wait for a target found in this very frame. Without it they
    // fire along the current facing, whether or not there is an enemy.
    if (!disableFire && (!alwaysRetarget || found)) {
        shootingPattern.TryShoot(isFlamethrowerActive, piercingActive);
        if (piercingActive) shootingPattern.UpdateLaser(piercingDistance);
    }
}

engine::Transform* PlayerController::Model() const {
    engine::SceneObject* holder = shipTransform.Get();
    return holder ? &holder->GetTransform() : nullptr;
}

engine::ui::IJoystick* PlayerController::Joystick() const {
    // A joystick set on the ship takes precedence over the one of the game's UI.
    if (engine::ui::IJoystick* own = joystick.Get()) return own;
    GameController* c = Controller();
    UIController* ui = c ? c->uiController.Get() : nullptr;
    return ui ? ui->joystick.Get() : nullptr;
}

bool PlayerController::SearchTarget() {
    // Picks one enemy inside the search radius and the aiming cone. Among those within
    // dangerDistance the nearest wins; if there are none, the one closest to the model's forward
    // direction wins. With a dangerDistance of 5, an enemy 4 away at 30 degrees beats one 10 away
    // at 5 degrees.
    target.Reset();
    engine::PhysicsWorld* physics = engine::Physics::World();
    engine::Transform* model = Model();
    if (!physics || !model) return false;
    const Vector3 shipPos = Position();
    const Vector3 forward = model->Forward();
    std::vector<engine::Collider*>& found = targetCache;
    // The buffer is sized on the first search and reused, so later searches do not allocate; its
    // size also limits how many colliders one search can look at.
    if (found.size() < size_t(TARGET_BUFFER)) found.assign(TARGET_BUFFER, nullptr);
    const int count =
        physics->OverlapSphereNonAlloc(shipPos, retargetEnemyRadius, std::span<engine::Collider*>(found),
                                       enemyLayer, engine::QueryTriggerInteraction::Collide);
    engine::Collider* choice = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    float bestAngle = std::numeric_limits<float>::max();
    bool danger = false;
    for (int k = 0; k < count; ++k) {
        engine::Collider* collider = found[size_t(k)];
        // Only a collider whose IDamageable is dead or opts out of auto-aim is skipped here; one
        // without an IDamageable remains a candidate.
        if (IDamageable* enemy = FindDamageable(collider))
            if (!enemy->IsAlive() || !enemy->AffectedByAutoAim()) continue;
        const Vector3 toEnemy = collider->GetTransform().Position() - shipPos;
        const float angle = Vec::Angle(forward, toEnemy);
        if (angle > retargetMaxAngle) continue;
        const float sq = Vec::SqrMagnitude(toEnemy);
        if (sq <= dangerSqr) {
            // A choice made outside the danger zone always has a larger bestDistance, so the first
            // enemy found inside displaces it.
            if (sq < bestDistance) {
                choice = collider;
                bestDistance = sq;
            }
            // From now on no enemy outside the zone can win: the angle branch is closed, and the
            // last branch needs a distance below one that already lies inside the zone.
            danger = true;
        } else if (angle < bestAngle && !danger) {
            choice = collider;
            bestAngle = angle;
            bestDistance = sq;
            danger = false;
        } else if (angle <= bestAngle && sq < bestDistance) {
            // Nearer decides only between equally aimed enemies: a wider-angled one never displaces a
            // better-aimed choice, whatever order the query returns them in.
            choice = collider;
            bestDistance = sq;
        }
    }
    if (!choice) return false;
    target = &choice->GetGameObject();
    // This replaces the stick's direction only for aiming; moveAmount was computed before the
    // search, so the ship's path does not change.
    targetDir = choice->GetTransform().Position() - shipPos;
    // An enemy right on the ship gives no direction to look along: the model keeps its facing.
    if (Vec::SqrMagnitude(targetDir) > Vec::NORMALIZE_CUTOFF * Vec::NORMALIZE_CUTOFF) {
        model->SetRotation(Quat::LookRotation(targetDir, GetTransform().Up()));
        // The line to an enemy on the curve dips below the horizon and tips the model forward;
        // this puts it upright on the surface again.
        Planet::Attract(*model, true);
    }
    return true;
}

void PlayerController::DrawAimingCircle() {
    engine::LineRenderer* circle = circleLine.Get();
    engine::Transform* model = Model();
    // The point count and the planet radius are divisors below, so neither may be 0.
    if (!circle || !model || retargetCirclePoints <= 0 || planetRadius <= 0) return;
    // The extra point closes the loop: with 36 points the step is 10 degrees, and k = 36 comes
    // back to the start at 360.
    circle->SetPositionCount(retargetCirclePoints + 1);
    const Vector3 shipPos = Position();
    // Turns the search radius, taken as a length along the surface, into an angle at the planet's
    // centre: 10 on a planet of radius 50 is about 11.5 degrees.
    const float alpha = retargetEnemyRadius * 360.0f / (planetRadius * 2.0f * std::numbers::pi_v<float>);
    const float beta = 360.0f / float(retargetCirclePoints);
    const Vector3 forward = model->Forward();
    for (int k = 0; k <= retargetCirclePoints; ++k) {
        // The planet's centre is the origin, so the ship's position also serves as its up axis.
        const Vector3 d = Quat::AngleAxis(float(k) * beta, shipPos) * forward;
        // The axis is at right angles to both the ship's position and d, so turning the position
        // around it by alpha moves the point over the surface towards d.
        const Vector3 axis = Vec::Cross(shipPos, shipPos + d);
        circle->SetPosition(k, Quat::AngleAxis(alpha, axis) * shipPos);
    }
}

void PlayerController::TrimIdlePool() {
    // Picks the pool of the shot kind that is not being fired now. Its shots in flight are left to
    // finish; only its inactive ones are removed.
    ProjectilePool* unused = isFlamethrowerActive ? shootingPattern.projectilePool.Get()
                                                  : shootingPattern.fireProjectilePool.Get();
    if (unused && unused->ActiveCount() > 0) unused->DestroyInactive();
}

// ---- damage, lives, death ----

engine::Vector3 PlayerController::Pos() {
    // Without a ship this gives the origin, which is the planet's centre and not a point on the
    // surface.
    PlayerController* ship = i.Get();
    return ship ? ship->Position() : Vector3(0.0f);
}

bool PlayerController::IsInvulnerable() const {
    return Now() < invulnerabilityTimer;
}

void PlayerController::SetScore(int value) {
    // The score stands still once the ship is dead.
    if (health <= 0) return;
    score = value;
    if (UI_Score* hud = UI_Score::i.Get()) hud->SetScore(score, false);
}

void PlayerController::PickUpCoin(int amount) {
    if (health <= 0) return;
    CurrencyController::AddCurrency(amount);
    PlayFeedback(&PlayerShip::onCurrencyPickUp);
}

void PlayerController::TakeDamage(float damage, const std::string& cause) {
    // Once the end sequence runs the match is won: nothing may kill the ship any more.
    if (Now() < invulnerabilityTimer || health <= 0 || EndSequence::IsRunning()) return;
    // Damage beyond the remaining health is not carried over: 25 damage at health 10 costs one
    // life, and the next starts at maxHealth.
    health -= damage;
    PlayFeedback(&PlayerShip::onHit);
    if (health > 0) return;
    --livesLeft;
    PlayerMatchStats::Current().livesLeft = livesLeft;
    if (UI_Health* hud = UI_Health::instance.Get()) hud->ShowLivesRemaining(livesLeft);
    // On the last life health is left at 0 or below, which keeps Update and further damage out
    // until the loss is reported.
    if (livesLeft <= 0) {
        HandleDeath(cause);
        return;
    }
    if (extraLiveText.IsSet())
        if (engine::SceneObject* text = extraLiveText.Instantiate(Position(), Quat::Identity()))
            text->SetActive(true);
    health = maxHealth;
    // Without this pause, several shots arriving together could take more than one life.
    invulnerabilityTimer = Now() + reviveInvulnerabilityTime;
    PlayFeedback(&PlayerShip::onRevive);
}

void PlayerController::HandleDeath(const std::string& cause) {
    deathCause = cause;
    if (GameplayController* gameplay = Gameplay()) gameplay->TurnOffInGameUIs();
    if (engine::RigidBody* rb = body.Get()) rb->SetKinematic(true);
    PlayFeedback(&PlayerShip::onDeath);
    GameController* c = Controller();
    if (Analytics* analytics = c ? c->gameAnalytics.Get() : nullptr) analytics->ReportLevelFail(cause);
    // Only the loss itself waits for deathDelay; the in-game UI, the feedback and the analytics
    // report are handled at once.
    StartRoutine(LoseAfterDelay());
}

engine::Routine PlayerController::LoseAfterDelay() {
    co_await engine::WaitForSeconds(deathDelay);
    // Looked up after the wait, because the controller may have gone in the meantime.
    if (GameplayController* gameplay = Gameplay()) gameplay->OnLose();
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    Projectile* projectile = other.GetGameObject().GetComponent<Projectile>();
    // A shot that has already ended may still touch the ship and must not hurt it.
    if (!projectile || !projectile->IsFlying()) return;
    // The ship's own shots never hurt it, whatever the collision matrix says.
    if (playerShotLayer.Is(other.GetGameObject().Layer())) return;
    TakeDamage(projectile->damage, ENEMY_PROJECTILE_CAUSE);
    // The shot is used up even when invulnerability let it do no damage; a shot that kills the
    // ship is not ended here.
    if (health > 0) projectile->HandleDeath(nullptr);
}

void PlayerController::PlayFeedback(engine::Ref<engine::FeedbackPlayer> PlayerShip::*feedback) const {
    // The member pointer names which of the model's feedbacks to play, so the callers need no test
    // for a missing model.
    if (PlayerShip* model = ship.Get()) PlayerShip::Play(model->*feedback);
}

// ---- power-ups ----

void PlayerController::UnlockPowerUp(PowerUpType powerUpType, float duration) {
    // Picking up a kind that is already running sets its end anew and does not add the times: a 10
    // s power-up taken again after 4 s ends at 14 s, not 20 s.
    if (health <= 0) return;
    const float now = Now();
    DirectionalShootingPatterns& p = shootingPattern;
    switch (powerUpType) {
        case PowerUpType::MultiShot:
            diagonalPowerUpTime = now + duration;
            isDiagonalActive = true;
            p.Increment();
            PlayFeedback(&PlayerShip::diagonalPowerUp);
            break;
        case PowerUpType::Flamethrower:
            flamethrowerPowerUpTime = now + duration;
            isFlamethrowerActive = true;
            // Computed from the unchanged attackRate, so a second pick-up does not multiply again:
            // 1 s at 0.5 stays 0.5 s. Flames and rockets set the same interval, so the later
            // pick-up decides it.
            p.SetAttackRate(p.attackRate * fireAttackRateMultiplier);
            PlayFeedback(&PlayerShip::firePowerUp);
            break;
        case PowerUpType::Nuke:
            // Takes effect at once, so it has no flag or end time and ExpirePowerUps has nothing
            // to undo.
            if (EndSequence* end = EndSequence::i.Get()) end->SpawnNuke(Position());
            PlayFeedback(&PlayerShip::nukePowerUp);
            break;
        case PowerUpType::ExtraMagnet:
            extraMagnetShotTime = now + duration;
            isExtraMagnetActive = true;
            // Adds up with repeated pick-ups, while the end time is only moved; expiry then
            // removes the whole sum.
            p.IncreaseMagnetism(magnetIncrease);
            PlayFeedback(&PlayerShip::extraMagnetPowerUp);
            break;
        case PowerUpType::BackFire:
            backFirePowerTime = now + duration;
            backFireActive = true;
            p.IncreaseBackFireLevel();
            PlayFeedback(&PlayerShip::backFirePowerUp);
            break;
        case PowerUpType::Piercing:
            piercingPowerTime = now + duration;
            piercingActive = true;
            p.ActivatePiercing();
            PlayFeedback(&PlayerShip::piercingPowerUp);
            break;
        case PowerUpType::Rocket:
            rocketPowerTime = now + duration;
            rocketActive = true;
            p.ActivateRocket();
            p.SetAttackRate(p.attackRate * rocketFireRateMultiplier);
            PlayFeedback(&PlayerShip::rocketPowerUp);
            break;
    }
    // Uses the same `now` as the end times above, so the displayed timer and the effect end
    // together.
    if (UI_PowerUpTimers* hud = UI_PowerUpTimers::instance.Get()) {
        PowerUpTimerData data;
        data.powerUpId = powerUpType;
        data.startTime = now;
        data.endTime = now + duration;
        const PowerUpController* powerUps = PowerUpController::instance.Get();
        // A skin's own kind has no base entry: its name comes from the skin's data.
        if (const PowerUpData* known = powerUps ? powerUps->FindPowerUpData(powerUpType) : nullptr)
            data.displayName = known->powerUpDisplayName;
        hud->RegisterNewTimer(data);
    }
}

void PlayerController::ExpirePowerUps(float now) {
    DirectionalShootingPatterns& p = shootingPattern;
    // However many multi-shots were collected, the pattern falls back to level 0 in one step.
    if (isDiagonalActive && now >= diagonalPowerUpTime) {
        isDiagonalActive = false;
        p.Reset();
    }
    if (isFlamethrowerActive && now >= flamethrowerPowerUpTime) {
        p.SetDefaultAttackRate();
        isFlamethrowerActive = false;
    }
    if (isExtraMagnetActive && now >= extraMagnetShotTime) {
        p.RemoveMagnetism();
        isExtraMagnetActive = false;
    }
    if (backFireActive && now >= backFirePowerTime) {
        backFireActive = false;
        p.RemoveBackFire();
        p.SetDefaultAttackRate();
    }
    if (piercingActive && now >= piercingPowerTime) {
        piercingActive = false;
        p.RemovePiercing();
        p.SetDefaultAttackRate();
    }
    if (rocketActive && now >= rocketPowerTime) {
        rocketActive = false;
        p.RemoveRocket();
        p.SetDefaultAttackRate();
    }
}

void PlayerController::PrepareShipForEndSequence() {
    if (PlayerShip* model = ship.Get()) PlayerShip::SetShown(model->endSequenceParticle, true);
    // Update no longer lays out the lasers or ends piercing once the sequence runs, so the lines
    // are switched off here.
    shootingPattern.RemovePiercing();
    // Derived from forwardMovement and not from the current speed, so a repeated call does not
    // multiply it again.
    moveSpeed = forwardMovement * endGameMoveSpeedMultiplier;
}

void PlayerController::SwitchToInGameJets() {
    // Only the effect is switched off; moveSpeed keeps its end-sequence value.
    if (PlayerShip* model = ship.Get()) PlayerShip::SetShown(model->endSequenceParticle, false);
}
