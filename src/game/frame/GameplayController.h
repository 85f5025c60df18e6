#pragma once

#include "src/game/frame/BaseGameBehaviour.h"

// The match flow's controller, initialised with the match and updated every running frame. Of the loss
// path only what the ship calls exists so far: hiding the in-game UI and the loss itself, both recorded;
// the end screen and the return to the menu come with the match flow.
class GameplayController : public BaseGameBehaviour {
    ENGINE_TYPE(GameplayController, BaseGameBehaviour)
public:
    void HideInGameUI() { inGameUIHidden = true; }
    void OnLose() { lost = true; }

    bool InGameUIHidden() const { return inGameUIHidden; }
    bool HasLost() const { return lost; }

private:
    bool inGameUIHidden = false;
    bool lost = false;
};
