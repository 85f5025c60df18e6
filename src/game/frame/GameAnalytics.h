#pragma once
// The game's analytics reporter. Only the level failure exists so far; it keeps the causes it was given
// until the analytics events are built.
#include <string>
#include <vector>

#include "src/game/frame/GameBehaviour.h"

class GameAnalytics : public GameBehaviour {
    ENGINE_TYPE(GameAnalytics, GameBehaviour)
public:
    void ReportLevelFail(const std::string& cause) { failCauses.push_back(cause); }
    const std::vector<std::string>& FailCauses() const { return failCauses; }

private:
    std::vector<std::string> failCauses;
};
