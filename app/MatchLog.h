#pragma once
// One JSON line per match of a headless run that plays through the menus: the level and world it was
// played at, its outcome, score and coins, the wallet after it, and the upgrade levels bought in the menu
// before it. Each line is written (and flushed) when the match's outcome is known.
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Ref.h"

class GameplayController;

class MatchLog {
public:
    // Call after every frame.
    void AfterFrame(std::FILE* out);
    int MatchesEnded() const { return ended; }

private:
    int UpgradeLevelsBought();

    engine::Ref<GameplayController> current;
    bool reported = true;
    int ended = 0;
    int level = 0;
    int world = 0;
    int boughtBefore = 0;
    int score = 0;
    int coins = 0;
    std::map<std::string, int> levelsSeen;
};
