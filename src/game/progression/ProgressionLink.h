#pragma once
// How the match reaches the player's progress between matches: the level progression that a win advances
// and a loss resets, and the unlock state that the power-up drops read. The progression data sets these
// when it is loaded; while a hook is unset a win or loss changes no progress, every power-up kind counts
// as unlocked and no drop is forced.
#include <functional>
#include <optional>
#include <string>

#include "src/game/player/PowerUpType.h"

struct ProgressionLink {
    // The unlockable just unlocked (the one before the first locked one).
    struct LastUnlock {
        bool isShipUnlock = false;
        PowerUpType powerUpType = PowerUpType::MultiShot;
    };

    // A won level: the level progression moves on.
    static inline std::function<void()> progress;
    // A lost level: the level progression forgets the last beaten level.
    static inline std::function<void()> clearLastBeatLevel;
    // Whether the unlockable of that internal name is unlocked.
    static inline std::function<bool(const std::string& nameInternal)> isUnlocked;
    static inline std::function<std::optional<LastUnlock>()> lastUnlock;
    // Progress towards the next unlock (1 is one unlock).
    static inline std::function<float()> unlockProgress;

    static void Reset() {
        progress = {};
        clearLastBeatLevel = {};
        isUnlocked = {};
        lastUnlock = {};
        unlockProgress = {};
    }
    // An empty name needs no unlock.
    static bool IsUnlocked(const std::string& nameInternal) {
        return nameInternal.empty() || !isUnlocked || isUnlocked(nameInternal);
    }
};
