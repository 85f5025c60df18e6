#pragma once
// A simple scripted pilot for headless play and tests: it holds a heading for a while and then picks a new
// one from the shared random generator (so a seed repeats a run exactly), and swerves away from enemies
// that come too close. It steers the ship through the joystick interface like a player's thumb would, and
// hands over to the player's own joystick whenever that is touched. With autoplay off (a windowed game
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
    // Enemies nearer than this are swerved away from.
    float avoidDistance = 6;
    uint32_t enemyLayer = 0;
    // The ship steered (the scene's ship when not set).
    engine::Ref<PlayerController> ship;
    // The player's joystick: while it reports a direction it steers instead of the pilot.
    engine::Ref<engine::ui::IJoystick> player;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("changeInterval", changeInterval);
        r.Field("deflection", deflection);
        r.Field("avoidDistance", avoidDistance);
        r.Field("enemyLayer", enemyLayer);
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
    static inline bool autoplay = true;
    float nextChange = 0;
    engine::Vector2 heading{0.0f, 1.0f};
    std::vector<engine::Collider*> nearby;
};
