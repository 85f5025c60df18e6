#pragma once
// The menu tutorial's caption and focus overlay, driven step by step by the upgrade menu.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class TutorialFocusRoundedRect;

class UI_Tutorials : public engine::Component {
    ENGINE_TYPE(UI_Tutorials, engine::Component)
public:
    static engine::Ref<UI_Tutorials> instance;

    engine::Ref<TutorialFocusRoundedRect> tutorialFocus;
    engine::Ref<engine::ui::RectTransform> startButton;
    engine::Ref<engine::ui::Text> tutorialText;
    // The captions of the steps, in order.
    std::vector<std::string> tutorialDescriptions;

    // An index outside the list empties the caption.
    void ShowText(int index);
    // Shows the focus around the target. While the overlay is still fading in it moves there at once
    // instead of ignoring the step, so a quick player never keeps a window over the previous control.
    void ShowTutorialFocus(engine::Vector2 size, engine::Transform* target);
    void HideTutorialFocus();
    void ShowFocusOnStartButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
};
