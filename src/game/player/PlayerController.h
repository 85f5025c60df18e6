#pragma once
// The player's ship: a physics body on the planet that drives under the joystick, turns its model towards
// the way it goes or the enemy it aims at, fires through its shooting pattern, takes damage, spends extra
// lives (reviving with a short invulnerability) and finally dies, which starts the loss. It also carries
// the timed power-ups and switches their effects on the pattern on and off.
//
// Times (invulnerability, power-up ends) are the engine's scaled time since start, in seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/LineRenderer.h"
#include "engine/ui/IJoystick.h"
#include "src/game/player/DirectionalShootingPatterns.h"
#include "src/game/player/GravityBody.h"
#include "src/game/player/PowerUpType.h"
#include "src/game/player/Projectile.h"

class PlayerShip;
class PlayerSkinsController;

class PlayerController : public GravityBody {
    ENGINE_TYPE(PlayerController, GravityBody)
public:
    static constexpr const char* ENEMY_PROJECTILE_CAUSE = "Enemy Projectile";

    // The ship of the scene; empty once it is gone.
    static engine::Ref<PlayerController> i;

    // ---- designer-set ----
    // Impulse that pushes a moving enemy hit by the ship's shots away.
    float knockBack = 10;
    // The child that holds the model: it is turned (banking, aiming), the body is not.
    engine::Ref<engine::SceneObject> shipTransform;
    // World units per second at full deflection.
    float forwardMovement = 5;
    // Per-frame blend with which the model turns towards the wanted facing.
    float rotationRate = 0.1f;
    float endGameMoveSpeedMultiplier = 2;
    DirectionalShootingPatterns shootingPattern;
    bool haveAutoRetarget = true;
    // Degrees between the model's forward axis and an enemy that can still be aimed at.
    float retargetMaxAngle = 180;
    float retargetEnemyRadius = 100;
    uint32_t enemyLayer = 0;
    // Enemies nearer than this are aimed at first.
    float dangerDistance = 5;
    engine::Ref<engine::LineRenderer> circleLine;
    int retargetCirclePoints = 32;
    // Search every frame (otherwise only when the touch is let go); also: fire only while a target is found.
    bool alwaysRetarget = true;
    float maxHealth = 100;
    float reviveInvulnerabilityTime = 5;
    engine::TemplateRef<engine::SceneObject> extraLiveText;
    engine::Ref<PlayerSkinsController> skinsController;
    float deathDelay = 5;
    float fireAttackRateMultiplier = 0.5f;
    float magnetIncrease = 10;
    float piercingDistance = 10;
    float piercingWidth = 0.5f;
    float piercingDamageMultiplier = 1;
    engine::TemplateRef<engine::LineRenderer> piercingTemplate;
    float rocketAoeRadius = 3;
    float rocketFireRateMultiplier = 1.5f;
    // The control to steer by; the UI controller's joystick when not set.
    engine::Ref<engine::ui::IJoystick> joystick;

    // ---- run time ----
    float health = 0;
    int livesLeft = 1;
    float invulnerabilityTimer = 0;
    int score = 0;
    engine::Vector3 moveAmount{0.0f};
    engine::Vector3 targetDir{0.0f};
    engine::Ref<PlayerShip> ship;
    float moveSpeed = 0;
    float dangerSqr = 0;
    float planetRadius = 50;
    // Set while a boss arrives.
    bool disableFire = false;
    float diagonalPowerUpTime = 0;
    bool isDiagonalActive = false;
    float flamethrowerPowerUpTime = 0;
    bool isFlamethrowerActive = false;
    float extraMagnetShotTime = 0;
    bool isExtraMagnetActive = false;
    float backFirePowerTime = 0;
    bool backFireActive = false;
    float piercingPowerTime = 0;
    bool piercingActive = false;
    float rocketPowerTime = 0;
    bool rocketActive = false;

    // The ship's world position, or zero without a ship.
    static engine::Vector3 Pos();

    engine::ui::IJoystick* Joystick() const;
    float Health() const { return health; }
    void SetHealth(float value) { health = value; }
    bool IsAlive() const { return health > 0; }
    bool IsInvulnerable() const;
    int Score() const { return score; }
    // Ignored while the ship is dead; the HUD's counter gets the new target.
    void SetScore(int value);
    // While alive: the coins go to the wallet.
    void PickUpCoin(int amount);
    // Ignored while invulnerable or dead; a life is spent at zero health, the last one kills.
    void TakeDamage(float damage, const std::string& cause);
    // Starts (or renews) a timed power-up; ignored while dead.
    void UnlockPowerUp(PowerUpType powerUpType, float duration);
    void PrepareShipForEndSequence();
    void SwitchToInGameJets();

    // The cause of the death, empty while alive.
    const std::string& DeathCause() const { return deathCause; }
    // The enemy aimed at in the last search (empty when none was found).
    engine::Ref<engine::SceneObject> CurrentTarget() const { return target; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    NamedLayer playerShotLayer{Projectile::PLAYER_PROJECTILE_LAYER};

    void SetUpShip();
    void ApplySkin();
    void MakeLaserLines();
    bool SearchTarget();
    void DrawAimingCircle();
    void ExpirePowerUps(float now);
    void TrimIdlePool();
    void HandleDeath(const std::string& cause);
    engine::Routine LoseAfterDelay();
    engine::Transform* Model() const;
    void PlayFeedback(engine::Ref<engine::FeedbackPlayer> PlayerShip::*feedback) const;

    std::string deathCause;
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Collider*> targetCache;
};
