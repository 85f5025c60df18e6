#pragma once
// A scripted pilot for headless play and tests, steering the ship through the joystick interface like a
// player's thumb would. Each frame it adds up where it wants to go:
// - away from threats near the ship: enemy shots (`threatLayer`) and enemies, mines (from further and
//   harder), and the landing markers of enemies falling from space;
// - towards the nearest exposed turret, circling it at `orbitDistance` once there so the guns can aim;
//   otherwise, once a boss fight is on, towards an orbit boss, circling it at `bossOrbitDistance` (outside
//   its rings of orbiters, which the guns pick off on the way); otherwise towards the nearest coin or
//   power-up in `pickupDistance` (`pickupLayer`); otherwise towards the nearest enemy the guns may aim at
//   (anywhere on the planet, not a mine and not one still falling), circling it at `huntDistance` so the
//   guns reach it: a wave's last few wanderers may be on the far side of the planet, and a wave only ends
//   when they are gone;
// - when its guns have found nothing to aim at for a while with the hunted enemy in their reach, the course
//   is turned for a few seconds so that enemy stays inside the cone the guns aim in (the heading follows the
//   stick, and circling a chaser can otherwise keep it just behind that cone for good);
// - with nothing of these, a heading held for `changeInterval` seconds and then drawn anew from the shared
//   random generator (so a seed repeats a run exactly).
// It hands over to the player's own joystick whenever that is touched. With autoplay off (a windowed game
// started without --autoplay) it only passes the player's joystick on.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/ScriptedJoystick.h"

namespace engine {
class Collider;
}

class ShipPilot : public ScriptedJoystick {
    ENGINE_TYPE(ShipPilot, ScriptedJoystick)
public:
    // Seconds between new headings.
    float changeInterval = 2;
    // Stick deflection, 0 to 1.
    float deflection = 1;
    // Threats nearer than this are steered away from.
    float avoidDistance = 6;
    // Mines are left further: their blast hurts from afar.
    float mineAvoidDistance = 9;
    // Enemies (their bodies are threats, and turrets are found among them).
    uint32_t enemyLayer = 0;
    // Enemy shots.
    uint32_t threatLayer = 0;
    uint32_t pickupLayer = 0;
    float pickupDistance = 12;
    // Distance kept from an exposed turret while circling it.
    float orbitDistance = 8;
    // Distance kept from an orbit boss while circling it.
    float bossOrbitDistance = 13;
    // Landing markers nearer than this are left.
    float landingAvoidDistance = 5;
    // Distance kept from a hunted enemy: inside the guns' reach, outside a touch.
    float huntDistance = 8;
    // The ship steered (the scene's ship when not set).
    engine::Ref<PlayerController> ship;
    // The player's joystick: while it reports a direction it steers instead of the pilot.
    engine::Ref<engine::ui::IJoystick> player;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("changeInterval", changeInterval);
        r.Field("deflection", deflection);
        r.Field("avoidDistance", avoidDistance);
        r.Field("mineAvoidDistance", mineAvoidDistance);
        r.Field("enemyLayer", enemyLayer);
        r.Field("threatLayer", threatLayer);
        r.Field("pickupLayer", pickupLayer);
        r.Field("pickupDistance", pickupDistance);
        r.Field("orbitDistance", orbitDistance);
        r.Field("bossOrbitDistance", bossOrbitDistance);
        r.Field("landingAvoidDistance", landingAvoidDistance);
        r.Field("huntDistance", huntDistance);
        r.Field("ship", ship);
        r.Field("player", player);
    }
    // Whether pilots steer at all (on by default; the windowed game turns it off unless asked to autoplay).
    static void SetAutoplay(bool on) { autoplay = on; }
    static bool Autoplay() { return autoplay; }

    engine::Vector2 Direction() const override;
    bool ReleasedThisFrame() const override;
    void Update() override;

private:
    // World directions on the ship's tangent plane, each of length about 0 to 1 per source.
    engine::Vector3 AwayFromThreats(const engine::Vector3& shipPos);
    engine::Vector3 AwayFromLandings(const engine::Vector3& shipPos);
    // Towards (and around) the nearest exposed turret; zero when none is exposed.
    engine::Vector3 TowardTurret(const engine::Vector3& shipPos, const engine::Vector3& up);
    // Towards (and around) a fighting orbit boss; zero when there is none.
    engine::Vector3 TowardBoss(const engine::Vector3& shipPos, const engine::Vector3& up);
    // `want` turned, when needed, so that the ship's heading keeps `target` inside the cone its guns aim in.
    static engine::Vector3 KeepInSight(const PlayerController& steered, const engine::Vector3& want,
                                       const engine::Vector3& target, const engine::Vector3& shipPos,
                                       const engine::Vector3& up);
    void SetAimTarget(const engine::Vector3& at) {
        aimTarget = at;
        hasAimTarget = true;
    }
    // Straight towards `target` along the surface until near, then round it at `distance`.
    static engine::Vector3 Circle(const engine::Vector3& target, const engine::Vector3& shipPos,
                                  const engine::Vector3& up, float distance);
    engine::Vector3 TowardPickup(const engine::Vector3& shipPos);
    // Towards (and around) the nearest enemy worth hunting; zero when there is none.
    engine::Vector3 TowardPrey(const engine::Vector3& shipPos, const engine::Vector3& up, float now);
    // The nearest enemy collider worth hunting, or none.
    engine::Collider* FindPrey(const engine::Vector3& shipPos);
    static bool IsPrey(const engine::Collider& collider);
    void RefreshLandingMarkers();
    // The stick that moves the ship along world direction `world`: the ship moves along its body's axes with
    // the stick negated.
    static engine::Vector2 StickFor(const PlayerController& steered, const engine::Vector3& world);

    static inline bool autoplay = true;
    float nextChange = 0;
    float nextLandingScan = 0;
    float nextPreyScan = 0;
    engine::Ref<engine::Collider> prey;
    // What this frame's goal wants the guns on.
    engine::Vector3 aimTarget{0.0f};
    bool hasAimTarget = false;
    // When the ship's guns last had a target, and until when the course keeps the prey in their cone.
    float lastSighted = 0;
    float keepSightUntil = 0;
    engine::Vector2 heading{0.0f, 1.0f};
    std::vector<engine::Collider*> nearby;
    std::vector<engine::Vector3> landingMarkers;
};
