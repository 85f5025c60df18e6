#pragma once
// Plays the menus without a person: it looks at the screens of the running scene and decides where a
// player's finger would go next, one tap (down, then up a frame later) at a time, with a pause between
// taps so panels finish opening. The runner applies each touch to the input the UI event system reads,
// so every press goes through the same raycasts and buttons as a real one.
//
// Order of preference: close an open message panel; continue on the end screen; in the main menu, the
// upgrade step (a hook the upgrade menu fills in: where to tap to buy, or nothing) and then Play; in a
// level, the unlock screen after a win (its pop-up, then continue).
#include <functional>
#include <optional>

#include "engine/math/Math.h"

namespace engine {
class Engine;
class Component;
}  // namespace engine

class MenuAutoplay {
public:
    struct Touch {
        enum class Kind { None, Down, Up };
        Kind kind = Kind::None;
        engine::Vector2 at{0, 0};
    };
    // Where to tap in the upgrade menu to move towards buying the cheapest affordable upgrade of the
    // selected ship, or nothing once there is nothing (more) to buy.
    using UpgradeStep = std::function<std::optional<engine::Vector2>()>;
    static void SetUpgradeStep(UpgradeStep step);

    // Frames between one tap's release and the next press.
    int pauseFrames = 20;

    // The touch of this frame (call once per frame, before the step).
    Touch Next(engine::Engine& engine);
    int Taps() const { return taps; }

    // The screen point at the centre of a UI element (null: none).
    static std::optional<engine::Vector2> CentreOf(const engine::Component* element);

private:
    std::optional<engine::Vector2> Target(engine::Engine& engine) const;

    std::optional<engine::Vector2> pressed;
    int wait = 20;
    int taps = 0;
};
