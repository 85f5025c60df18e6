#pragma once
// The game's analytics reporter. Only the level's end exists so far: it keeps the failure causes it was
// given and counts the completions until the analytics events are built.
#include <string>
#include <vector>

#include "src/game/frame/GameBehaviour.h"

class GameAnalytics : public GameBehaviour {
    ENGINE_TYPE(GameAnalytics, GameBehaviour)
public:
    void ReportLevelFail(const std::string& cause) { failCauses.push_back(cause); }
    void ReportLevelComplete() { ++completions; }
    const std::vector<std::string>& FailCauses() const { return failCauses; }
    int Completions() const { return completions; }

private:
    std::vector<std::string> failCauses;
    int completions = 0;
};
