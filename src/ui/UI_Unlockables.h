#pragma once
// The unlock step after a won level: shows the next locked item with a bar of the progress towards it,
// takes the win's step of progress and fills the bar to the new value. When the item unlocks, a pop-up
// presents it until the player touches the screen, and the next item takes its place. The match flow
// waits while IsActive.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneObject.h"

namespace engine {
class FeedbackPlayer;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
class PlayerSkinsController;
class SetTextCore;
class Unlockable;
class UnlockableController;
class UI_UnlockedPopUp;

class UI_Unlockables : public engine::Component {
    ENGINE_TYPE(UI_Unlockables, engine::Component)
public:
    // The loaded assets are used where these are unset.
    engine::Ref<UnlockableController> unlockables;
    engine::Ref<PlayerSkinsController> playerSkinsController;
    float fillAnimationDuration = 1;
    float unlockedPopUpDelay = 0.2f;
    engine::Ref<engine::FeedbackPlayer> onUnlocked;
    engine::Ref<UI_UnlockedPopUp> unlockedPopUp;
    engine::Ref<SetTextCore> nameText;
    engine::Ref<engine::ui::Image> unlockedImageBackground;
    // Filled horizontally by the progress.
    engine::Ref<engine::ui::Image> unlockedImage;
    engine::Ref<engine::ui::Button> continueButton;
    // The screen shown while open; nothing is shown or hidden when unset.
    engine::Ref<engine::SceneObject> panel;
    // Raised with the internal name of an item the win unlocked (for analytics).
    engine::SceneEvent<std::string> onUnlockableUnlocked;

    // Something is left to unlock.
    bool ShouldOpen() const;
    void Open();
    void Close();
    bool IsActive() const { return isActive; }
    int TimesOpened() const { return timesOpened; }
    // The item on show.
    Unlockable* Shown() const;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    UnlockableController* Controller() const;
    PlayerSkinsController* Skins() const;
    void ShowFirstLocked();
    void SetFill(float value);
    float Fill() const;
    static bool ScreenTouched();
    engine::Routine FillAnimation(bool unlocked);

    bool isActive = false;
    int timesOpened = 0;
    engine::Ref<Unlockable> unlockable;
    engine::RoutineHandle fillRoutine;
};
