#pragma once
// A turret: hidden inside the planet behind its shield until its wave, then it rises; at the end of the rise
// it is exposed (hurtable, shield gone, marked by an off-screen arrow), and from `fireDelay` after that it
// turns its ring of gun points and fires a volley of enemy shots from every point each `attackRate`
// seconds. Destroying a weak point silences it and exposes the turret. On death it leaves a burning wreck
// for the end sequence and a pile of coins; the level's last turret destroys the planet, which wins.
//
// Later waves raise it again (a no-op once risen) without a second arrow. While it really moves up, its
// `risingDust` plays where it breaks through the ground.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "src/core/Timer.h"
#include "src/game/enemies/BaseStaticEnemy.h"
#include "src/game/enemies/TurretHitPoint.h"

class ProjectilePool;
#include "src/ui/UI_ScreenPointer.h"

class TurretEnemy : public BaseStaticEnemy {
    ENGINE_TYPE(TurretEnemy, BaseStaticEnemy)
public:
    int32_t numberOfCurrencyObjects = 10;
    engine::TemplateRef<> flamethrowerTemplate;
    engine::Ref<engine::SceneObject> flamethrowerPosition;
    // Degrees per second.
    float rotationSpeed = 5;
    engine::Ref<engine::SceneObject> hitPointsParent;
    std::vector<engine::Ref<TurretHitPoint>> hitPoints;
    engine::Ref<engine::SceneObject> shieldObject;
    engine::Ref<engine::SceneObject> laserObject;
    engine::Ref<engine::SceneObject> shootMeObject;
    engine::Ref<engine::FeedbackPlayer> onAppearFromGroundFeedback;
    // Dust thrown up around the turret while it rises, kept on the ground (a world-space system, so what it
    // has thrown stays where it was thrown); it stops emitting when the rise ends.
    engine::Ref<engine::ParticleSystem> risingDust;
    // Seconds between volleys.
    float attackRate = 1;
    bool shouldAutoAimTurrets = false;
    float hideHeightFromWorldCenter = 0;
    float fightHeightFromWorldCenter = 0;
    // Rise progress (0 to 1) to the blend from hidden to risen; a curve without keys is a straight line.
    engine::AnimationCurve appearCurve;
    float timeTakenToAppear = 2;
    float fireDelay = 1;
    int32_t waveToActivate = 0;
    // Where the shots come from when the scene has no game controller (tools, tests); otherwise the game
    // controller's enemy projectile pool.
    engine::Ref<ProjectilePool> projectilePool;

    // The turret turns and fires.
    bool IsActive() const { return isActive; }
    bool CanTakeDamage() const { return canTakeDamage; }
    UI_ScreenPointer* ScreenPointer() const { return screenPointer.Get(); }

    void TakeDamage(float damage, const engine::Vector3& attackerPosition) override;
    void HandleDeath() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    ProjectilePool* Pool() const;
    void OnWaveChanged(int32_t wave);
    void OnWeakPointDeath(BaseEnemy* point);
    engine::Routine Rise();
    engine::Routine ActivateAfterRise();
    void Expose(bool showMarkers);
    void Fire();
    engine::Vector3 HeightPosition(float height) const;
    // The dust on the ground below the turret; false when there is none.
    bool PlaceDust();
    void StopDust();

    Timer attackTimer;
    bool isActive = false;
    bool canTakeDamage = false;
    bool rising = false;
    engine::Ref<UI_ScreenPointer> screenPointer;
    engine::ListenerId waveListener = 0;
};
