/*
 * Presents a tutorial step as a caption picked by index and a focus window placed around a
 * control. Start empties the caption and switches the overlay off, so both wait for a step to ask
 * for them. ShowFocusOnStartButton is a shortcut that passes the button's size and transform to
 * ShowTutorialFocus.
 */
#include "src/ui/UI_Tutorials.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/TutorialFocusRoundedRect.h"

ENGINE_REGISTER_TYPE(UI_Tutorials)

engine::Ref<UI_Tutorials> UI_Tutorials::instance;

void UI_Tutorials::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("tutorialDescriptions", tutorialDescriptions);
    r.Field("tutorialFocus", tutorialFocus);
    r.Field("startButton", startButton);
    r.Field("tutorialText", tutorialText);
    r.Method("ShowText", &UI_Tutorials::ShowText);
    r.Method("HideTutorialFocus", &UI_Tutorials::HideTutorialFocus);
    r.Method("ShowFocusOnStartButton", &UI_Tutorials::ShowFocusOnStartButton);
}

void UI_Tutorials::Awake() {
    instance = this;
}

void UI_Tutorials::Start() {
    if (engine::ui::Text* t = tutorialText.Get()) t->SetText("");
    if (TutorialFocusRoundedRect* focus = tutorialFocus.Get()) focus->GetGameObject().SetActive(false);
}

void UI_Tutorials::OnDestroy() {
    // The check matters when another copy has already taken over `instance` in its Awake:
    // destroying the older one must not clear it.
    if (instance.Get() == this) instance = nullptr;
}

void UI_Tutorials::ShowText(int index) {
    engine::ui::Text* t = tutorialText.Get();
    if (!t) return;
    // With three captions, 0 to 2 show text, while -1 fails the first test and 3 the second.
    t->SetText(index >= 0 && size_t(index) < tutorialDescriptions.size() ? tutorialDescriptions[size_t(index)]
                                                                         : std::string());
}

void UI_Tutorials::ShowTutorialFocus(engine::Vector2 size, engine::Transform* target) {
    TutorialFocusRoundedRect* focus = tutorialFocus.Get();
    if (!focus) return;
    if (focus->CurrentState() == FocusState::FadeIn) {
        focus->SetSize(size);
        focus->SetPosition(target);
        return;
    }
    focus->Show(target, size);
}

void UI_Tutorials::HideTutorialFocus() {
    if (TutorialFocusRoundedRect* focus = tutorialFocus.Get()) focus->Hide();
}

void UI_Tutorials::ShowFocusOnStartButton() {
    engine::ui::RectTransform* button = startButton.Get();
    if (!button) return;
    ShowTutorialFocus(button->Size(), &button->GetTransform());
}
