/*
 * Closes a match. OnWin and OnLose record the outcome, save the wallet and call the progression
 * hook at once, then leave the slow part to a routine that opens the end screen and waits until it
 * is closed. Both routines finish in LoadMainMenu; the winning one may show the unlockables panel
 * in between. The outcome is not set back here, so another match needs a new component.
 */
#include "src/game/frame/GameplayController.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "src/core/DevLog.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/UIController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/ProgressionLink.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_PowerUpTimers.h"
#include "src/ui/UI_Unlockables.h"

ENGINE_REGISTER_TYPE(GameplayController)

namespace {
constexpr const char* CATEGORY = "Gameplay";

// Prefers the component's own controller and falls back to the global one when that is not set.
UIController* Ui(const GameplayController& self) {
    GameController* controller = self.gameController.Get();
    if (!controller) controller = BaseGameController::gameController.Get();
    return controller ? controller->uiController.Get() : nullptr;
}
}  // namespace

void GameplayController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("mainMenuScene", mainMenuScene);
}

void GameplayController::OnWin() {
    if (outcome != Outcome::None) return;
    outcome = Outcome::Win;
    // Saved before the routine starts, so the write does not depend on the player closing the end
    // screen.
    CurrencyController::SaveCurrency();
    // The hook may be unset, in which case the win goes on without it.
    if (ProgressionLink::progress) ProgressionLink::progress();
    StartRoutine(WinFlow());
}

void GameplayController::OnLose() {
    // A match whose end sequence has started is won, whatever happens to the ship afterwards.
    if (outcome != Outcome::None || EndSequence::IsRunning()) return;
    outcome = Outcome::Loss;
    CurrencyController::SaveCurrency();
    if (ProgressionLink::clearLastBeatLevel) ProgressionLink::clearLastBeatLevel();
    StartRoutine(LoseFlow());
}

void GameplayController::TurnOffInGameUIs() {
    if (UI_PowerUpTimers* timers = UI_PowerUpTimers::instance.Get()) timers->Hide();
}

void GameplayController::TurnOffUIsWhenEndScreen() {
    UIController* ui = Ui(*this);
    // The cast reaches the scene object behind the joystick; a missing joystick, or one that is
    // not a component, gives null and is skipped.
    if (auto* stick = ui ? dynamic_cast<engine::Component*>(ui->joystick.Get()) : nullptr)
        stick->GetGameObject().SetActive(false);
}

engine::Routine GameplayController::WinFlow() {
    TurnOffUIsWhenEndScreen();
    UIController* ui = Ui(*this);
    engine::Ref<UI_EndScreen> end = ui ? ui->end : engine::Ref<UI_EndScreen>();
    if (UI_EndScreen* screen = end.Get()) screen->Open(true);
    // The lambda holds a Ref, so a screen destroyed while open ends the wait. Without a screen the
    // condition is false from the start and the flow moves on.
    co_await engine::WaitWhile([end] { return end && end->IsActive(); });
    // Fetched again, since the UI controller may have gone while the end screen was open.
    ui = Ui(*this);
    engine::Ref<UI_Unlockables> unlocks = ui ? ui->unlockables : engine::Ref<UI_Unlockables>();
    if (UI_Unlockables* panel = unlocks.Get(); panel && panel->ShouldOpen()) {
        panel->Open();
        co_await engine::WaitWhile([unlocks] { return unlocks && unlocks->IsActive(); });
    }
    LoadMainMenu();
}

engine::Routine GameplayController::LoseFlow() {
    TurnOffUIsWhenEndScreen();
    UIController* ui = Ui(*this);
    engine::Ref<UI_EndScreen> end = ui ? ui->end : engine::Ref<UI_EndScreen>();
    if (UI_EndScreen* screen = end.Get()) screen->Open(false);
    co_await engine::WaitWhile([end] { return end && end->IsActive(); });
    LoadMainMenu();
}

void GameplayController::LoadMainMenu() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // A negative index means the scene is not in the build; testing it first gives that case its
    // own message.
    if (scenes.BuildIndexOf(mainMenuScene) < 0) {
        DevLog::LogError(this, CATEGORY, "the main menu scene '" + mainMenuScene + "' is not in the build");
        return;
    }
    // A load failure is caught and logged here so that it does not escape into the routine that
    // called.
    try {
        scenes.LoadScene(mainMenuScene);
    } catch (const engine::ContentError& e) {
        DevLog::LogError(this, CATEGORY, std::string("the main menu scene could not be loaded: ") + e.what());
    }
}
