/*
 * Runs the play button from its colour to the loading of the level. Start paints the button from
 * the skin check; a click enters Play, which asks the readiness checks again and then hands over
 * to the LoadLevel routine. An index out of range, an exception and an error reported by the load
 * all end in LoadFailed, which undoes what Play and the routine changed. The `loading` flag spans
 * that whole stretch and keeps a second click from starting another load. Apart from this, Update
 * adds up the time spent in the menu.
 */
#include "src/ui/MainMenuUI.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "src/core/DevLog.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/ui/IShipReadiness.h"
#include "src/ui/ShipReadiness.h"
#include "src/ui/UI_ErrorPanel.h"
#include "src/ui/UI_LevelScreen.h"

ENGINE_REGISTER_TYPE(MainMenuUI)

engine::Ref<MainMenuUI> MainMenuUI::instance;

namespace {
constexpr const char* CATEGORY = "UI";
}

void MainMenuUI::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("errorPanel", errorPanel);
    r.Field("progression", progression);
    r.Field("startButton", startButton);
    r.Field("transition", transition);
    r.Field("levelScreen", levelScreen);
    r.Field("playText", playText);
    r.Field("playButtonImage", playButtonImage);
    r.Field("glowImage", glowImage);
    r.Field("greenPlaySprite", greenPlaySprite);
    r.Field("redPlaySprite", redPlaySprite);
    r.Field("canPlayText", canPlayText);
    r.Field("errorPlayText", errorPlayText);
    r.Field("playGlowColor", playGlowColor);
    r.Field("errorGlowColor", errorGlowColor);
    r.Field("errorMessageTitle", errorMessageTitle);
    r.Field("errorMessageBody", errorMessageBody);
    r.Field("warningMessageTitle", warningMessageTitle);
    r.Field("warningMessageBody", warningMessageBody);
    r.Field("levelErrorMessageBody", levelErrorMessageBody);
    r.Field("screenTransitionDelay", screenTransitionDelay);
    r.Field("upgradeMenu", upgradeMenu);
    r.Field("playerSkins", playerSkins);
    r.Method("Play", &MainMenuUI::Play);
    r.Method("UpdatePlayButton", &MainMenuUI::UpdatePlayButton);
}

void MainMenuUI::Awake() {
    // MenuAutoplay finds the menu through this reference and takes an empty one to mean that no
    // menu is running.
    instance = this;
    if (UI_ErrorPanel* panel = errorPanel.Get()) panel->Init();
    if (engine::ui::Button* button = startButton.Get()) button->onClick.AddListener(this, [this] { Play(); });
}

void MainMenuUI::Start() {
    if (UI_LevelScreen* screen = levelScreen.Get()) screen->UpdateElements();
    // Nothing in Update repaints the button, so a change of skin shows only after another
    // UpdatePlayButton call.
    UpdatePlayButton(SelectedSkinCanBeUsed());
}

void MainMenuUI::Update() {
    // The first frame after a pause is as long as the pause: it is not play time.
    if (_skipNextUnscaledDeltaTime) {
        _skipNextUnscaledDeltaTime = false;
        return;
    }
    // Unscaled, so a changed time scale neither stretches nor stops the count.
    playTime += engine::Time::UnscaledDeltaTime();
}

void MainMenuUI::OnApplicationPause(bool paused) {
    // Set on resume only. Update drops one frame and clears it, so several resumes before the next
    // Update still cost one frame.
    if (!paused) _skipNextUnscaledDeltaTime = true;
}

LevelProgression* MainMenuUI::Progression() const {
    if (LevelProgression* p = progression.Get()) return p;
    return LevelProgression::Instance();
}

// The upgrade menu's answer wins when there is one. With no skins controller from either source,
// the null goes on to ShipReadiness, which then lets the player fly.
bool MainMenuUI::SelectedSkinCanBeUsed() const {
    if (const IShipReadiness* menu = upgradeMenu.Get()) return menu->SelectedSkinCanBeUsed();
    const PlayerSkinsController* skins = playerSkins ? playerSkins.Get() : PlayerSkinsController::Instance();
    return ShipReadiness::SelectedSkinCanBeUsed(skins);
}

// Takes its sources in the same order as SelectedSkinCanBeUsed. With no controller at all the
// answer is false, so no reminder appears.
bool MainMenuUI::HaveUpgradesToPurchase() const {
    if (const IShipReadiness* menu = upgradeMenu.Get()) return menu->HaveUpgradesToPurchase();
    const PlayerSkinsController* skins = playerSkins ? playerSkins.Get() : PlayerSkinsController::Instance();
    return ShipReadiness::HaveUpgradesToPurchase(skins);
}

// Changes looks only: a red button still takes clicks, and Play then tells the player why the ship
// cannot be used.
void MainMenuUI::UpdatePlayButton(bool canPlay) {
    if (engine::ui::Text* text = playText.Get()) text->SetText(canPlay ? canPlayText : errorPlayText);
    if (engine::ui::Image* image = playButtonImage.Get()) {
        const std::string& sprite = canPlay ? greenPlaySprite : redPlaySprite;
        // An unset sprite name keeps the sprite the image already has.
        if (!sprite.empty()) image->sprite = sprite;
    }
    if (engine::ui::Image* glow = glowImage.Get()) glow->color = canPlay ? playGlowColor : errorGlowColor;
}

// Checks afresh on each click, whatever the button's colour says. With a usable ship and an
// affordable upgrade, the first click shows the reminder and stops; the second finds promptWarning
// set and loads.
void MainMenuUI::Play() {
    if (loading) return;
    UI_ErrorPanel* panel = errorPanel.Get();
    if (!SelectedSkinCanBeUsed()) {
        if (panel) panel->ShowMessage(errorMessageTitle, errorMessageBody);
        return;
    }
    if (!promptWarning && HaveUpgradesToPurchase()) {
        // Set even when there is no panel to show the message, so a missing panel costs one click
        // and does not block the level for good.
        promptWarning = true;
        if (panel) panel->ShowMessage(warningMessageTitle, warningMessageBody);
        return;
    }
    // Set before the routine starts, so that a failure inside the routine, which clears the flag,
    // has the last word.
    loading = true;
    if (engine::ui::Button* button = startButton.Get()) button->SetInteractable(false);
    StartRoutine(LoadLevel());
}

// Gives back what Play and LoadLevel took: the flag, the cover and the button. promptWarning stays
// set, so a second try is not held up by the reminder.
void MainMenuUI::LoadFailed(const std::string& why) {
    DevLog::LogError(this, CATEGORY, why);
    loading = false;
    if (engine::ui::Image* cover = transition.Get()) {
        // The fade may still be running, and its next step would raise the alpha again after the
        // reset below.
        engine::Tweens::Kill(cover);
        cover->color.a = 0;
        cover->GetGameObject().SetActive(false);
    }
    if (engine::ui::Button* button = startButton.Get()) button->SetInteractable(true);
    if (UI_ErrorPanel* panel = errorPanel.Get()) panel->ShowMessage(errorMessageTitle, levelErrorMessageBody);
}

engine::Routine MainMenuUI::LoadLevel() {
    if (engine::ui::Image* cover = transition.Get()) {
        cover->color.a = 0;
        cover->GetGameObject().SetActive(true);
        // The tween holds a Ref, not the raw pointer, because the cover can go away with the menu
        // scene while the fade runs. The getter then answers 1, the end value, and the setter does
        // nothing.
        engine::Ref<engine::ui::Image> ref(cover);
        engine::Tweens::To<float>([ref] { return ref ? ref->color.a : 1.0f; },
                                  [ref](float a) {
                                      if (ref) ref->color.a = a;
                                  },
                                  1.0f, screenTransitionDelay)
            .SetTarget(cover, [ref] { return bool(ref); });
    }
    // As long as the fade, so the cover is about opaque when the load begins. The wait happens
    // without a cover too.
    co_await engine::WaitForSeconds(screenTransitionDelay);
    LevelProgression* levels = Progression();
    const int32_t buildIndex = levels ? levels->GetLevel() : -1;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // Valid indexes run from 0 to the count less one: with 5 scenes, 4 passes and 5 fails. A
    // missing progression gives -1 and fails here as well.
    if (buildIndex < 0 || buildIndex >= scenes.SceneCountInBuildSettings()) {
        LoadFailed("The current level has no scene to load (build index " + std::to_string(buildIndex) + ")");
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> op;
    // A load can fail before there is an operation to poll, by throwing here, or later, through
    // op->Error() after the loop.
    try {
        op = scenes.LoadSceneAsync(buildIndex);
    } catch (const engine::ContentError& e) {
        LoadFailed(std::string("The level could not be loaded: ") + e.what());
        co_return;
    }
    // The load replaces the menu scene, and this routine ends with it; a failed load leaves the menu.
    while (!op->IsDone())
        co_await engine::NextFrame();
    if (!op->Error().empty()) LoadFailed("The level could not be loaded: " + op->Error());
}
