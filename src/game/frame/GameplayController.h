#pragma once

#include "src/game/frame/BaseGameBehaviour.h"

// The match flow's controller, initialised with the match and updated every running frame. Of the win and
// loss paths only what the ship and the camera call exists so far: hiding the in-game UI, the loss itself
// and the start of the win (after the win flight), all recorded; the end screen and the return to the
// menu come with the match flow.
class GameplayController : public BaseGameBehaviour {
    ENGINE_TYPE(GameplayController, BaseGameBehaviour)
public:
    void HideInGameUI() { inGameUIHidden = true; }
    void OnLose() { lost = true; }
    void OnWin() { won = true; }

    bool InGameUIHidden() const { return inGameUIHidden; }
    bool HasLost() const { return lost; }
    bool HasWon() const { return won; }

private:
    bool inGameUIHidden = false;
    bool lost = false;
    bool won = false;
};
