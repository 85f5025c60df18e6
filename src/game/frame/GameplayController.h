#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "src/game/frame/BaseGameBehaviour.h"

// The end of a match: the win (after the camera's win flight) and the loss (after the ship's death delay).
// Both save the wallet, move the level progression, open the end screen and, once it is closed, go back
// to the main menu scene.
//
// A match has one outcome. The first of the win and the loss is kept and the other is ignored; the end
// sequence asks HasLost before it starts, and once it runs the loss is refused, so a ship that dies during
// the collection phase cannot turn a won match into a lost one.
class GameplayController : public BaseGameBehaviour {
    ENGINE_TYPE(GameplayController, BaseGameBehaviour)
public:
    enum class Outcome { None, Win, Loss };

    // The scene loaded once the end screen is closed. A build without it keeps the current scene (logged).
    std::string mainMenuScene = "main_menu";

    void OnWin();
    void OnLose();
    // The in-game HUD pieces go: the power-up timers panel.
    void TurnOffInGameUIs();
    // The on-screen joystick goes.
    void TurnOffUIsWhenEndScreen();

    Outcome MatchOutcome() const { return outcome; }
    bool HasWon() const { return outcome == Outcome::Win; }
    bool HasLost() const { return outcome == Outcome::Loss; }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine WinFlow();
    engine::Routine LoseFlow();
    void LoadMainMenu();

    Outcome outcome = Outcome::None;
};
