#pragma once
// The main menu's view of the current world: its colour, its number and one bubble per level, the done
// ones marked, the current one in progress. The level just won plays its completion after a short delay.
// A world with more levels than the screen has bubbles shows those it can and logs the shortfall.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "src/uikit/SetTextCore.h"

class LevelProgression;
class UI_LevelElement;

class UI_LevelScreen : public engine::Component {
    ENGINE_TYPE(UI_LevelScreen, engine::Component)
public:
    engine::Ref<SetTextCore> worldText;
    // The bubbles of every level of a world but the last, in order.
    std::vector<engine::Ref<UI_LevelElement>> elements;
    // The bubble of a world's last level.
    engine::Ref<UI_LevelElement> lastLevel;
    engine::Ref<engine::ui::Image> solarBackground;
    // The loaded level progression when not set.
    engine::Ref<LevelProgression> progression;
    float animationDelay = 0.8f;

    void UpdateElements();
    // The progression shown (the field, else the loaded one).
    LevelProgression* Progression() const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine CompleteLater(engine::Ref<UI_LevelElement> element);
};
