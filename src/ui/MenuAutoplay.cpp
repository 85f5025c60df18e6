/*
 * Turns the state of the screens into a stream of single touches. Each call of Next gives one
 * frame's touch: a press at the point Target picks, its release on the next call, then a pause
 * counted down in `wait`. Target only reads the screens, so when it finds nothing to press, no
 * touch is made and the next call looks again. The upgrade step is one hook shared by all
 * instances.
 */
#include "src/ui/MenuAutoplay.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "src/ui/MainMenuUI.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_ErrorPanel.h"
#include "src/ui/UI_Unlockables.h"
#include "src/ui/UI_UnlockedPopUp.h"

namespace {
MenuAutoplay::UpgradeStep& Step() {
    // Built on first use, so the hook can be set even during another file's static initialisation.
    // It is empty until then, which Target checks before calling it.
    static MenuAutoplay::UpgradeStep step;
    return step;
}

// A button a finger can press now.
bool Pressable(const engine::ui::Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}
}  // namespace

void MenuAutoplay::SetUpgradeStep(UpgradeStep step) {
    Step() = std::move(step);
}

std::optional<engine::Vector2> MenuAutoplay::CentreOf(const engine::Component* element) {
    if (!element) return std::nullopt;
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(element->GetGameObject());
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their average is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    return engine::Vector2((corners[0] + corners[2]) * 0.5f);
}

std::optional<engine::Vector2> MenuAutoplay::Target(engine::Engine& engine) const {
    if (MainMenuUI* menu = MainMenuUI::instance.Get()) {
        if (UI_ErrorPanel* panel = menu->errorPanel.Get(); panel && panel->IsOpen()) {
            // The blocker fills the screen behind the box: press it near its lower-left corner, clear of the
            // box.
            const engine::ui::Button* blocker = panel->Blocker();
            const engine::ui::RectTransform* rect =
                blocker ? engine::ui::RectTransform::Of(blocker->GetGameObject()) : nullptr;
            // An open panel whose blocker cannot be pressed means wait; going on would tap a menu
            // button behind the panel.
            if (!rect || !Pressable(blocker)) return std::nullopt;
            const auto c = rect->GetWorldCorners();
            // A twentieth of the way from corner 0 to corner 2: a blocker from (0, 0) to (1000,
            // 2000) is pressed at (50, 100).
            return engine::Vector2(c[0].x + (c[2].x - c[0].x) * 0.05f, c[0].y + (c[2].y - c[0].y) * 0.05f);
        }
        if (menu->IsLoading()) return std::nullopt;
        if (const UpgradeStep& step = Step())
            if (std::optional<engine::Vector2> at = step()) return at;
        if (Pressable(menu->startButton.Get())) return CentreOf(menu->startButton.Get());
        // Ends the search whenever a menu exists, so the level's screens below are looked at only
        // without one.
        return std::nullopt;
    }
    // The unlock screen after a win: a tap anywhere dismisses its pop-up, then continue closes it.
    for (UI_Unlockables* unlocks : engine.FindObjectsOfType<UI_Unlockables>()) {
        if (!unlocks->IsActive()) continue;
        if (UI_UnlockedPopUp* popUp = unlocks->unlockedPopUp.Get();
            popUp && popUp->GetGameObject().ActiveInHierarchy()) {
            // Any touch dismisses it: its centre, or the screen's when it has no rectangle.
            if (std::optional<engine::Vector2> at = CentreOf(popUp)) return at;
            return engine::Vector2(float(engine::ui::Screen::Width()) * 0.5f,
                                   float(engine::ui::Screen::Height()) * 0.5f);
        }
        if (Pressable(unlocks->continueButton.Get())) return CentreOf(unlocks->continueButton.Get());
        // An active unlock screen holds back the end screen, even while its own button cannot be
        // pressed yet.
        return std::nullopt;
    }
    for (UI_EndScreen* end : engine.FindObjectsOfType<UI_EndScreen>())
        if (end->CanContinue()) return CentreOf(end->continueButton.Get());
    return std::nullopt;
}

MenuAutoplay::Touch MenuAutoplay::Next(engine::Engine& engine) {
    if (pressed) {
        // Released where it was pressed, even if the element has moved or closed since.
        Touch up{Touch::Kind::Up, *pressed};
        pressed.reset();
        // With pauseFrames at 20, a press on call 1 is released on call 2, calls 3 to 22 stay idle
        // and call 23 looks for the next target.
        wait = pauseFrames;
        return up;
    }
    if (wait > 0) {
        --wait;
        return {};
    }
    std::optional<engine::Vector2> at = Target(engine);
    if (!at) return {};
    pressed = at;
    ++taps;
    return {Touch::Kind::Down, *at};
}
