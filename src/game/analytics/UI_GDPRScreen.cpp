/*
 * Links the agreement toggle to the accept button and turns a press into OnConsented. Awake puts
 * the screen into its unagreed state before it raises onStart.
 */
#include "src/game/analytics/UI_GDPRScreen.h"

ENGINE_REGISTER_TYPE(UI_GDPRScreen)

void UI_GDPRScreen::Awake() {
    if (OpenHyperlinks* link = hyperlink.Get()) link->m_Camera = camera;
    if (engine::ui::Toggle* t = toggle.Get()) {
        t->onValueChanged.AddListener(this, [this](bool on) { ApplyToggle(on); });
        // Set without notifying, so the listener does not run here; the ApplyToggle call below
        // sets the button even when there is no toggle.
        t->SetIsOnWithoutNotify(false);
    }
    ApplyToggle(false);
    if (engine::ui::Button* a = accept.Get()) a->onClick.AddListener(this, [this] { Close(); });
    GetGameObject().SetActive(true);
    onStart.Invoke();
}

void UI_GDPRScreen::Show() {
    GetGameObject().SetActive(true);
}

void UI_GDPRScreen::ApplyToggle(bool on) {
    if (engine::ui::Button* a = accept.Get()) {
        a->SetInteractable(on);
        a->GetGameObject().SetActive(on);
    }
}

void UI_GDPRScreen::Close() {
    // Only raises the event; hiding the screen or leaving the scene is up to the listeners.
    OnConsented.Invoke();
}

void UI_GDPRScreen::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("camera", camera);
    r.Field("onStart", onStart);
    r.Field("toggle", toggle);
    r.Field("accept", accept);
    r.Field("hyperlink", hyperlink);
    r.Field("OnConsented", OnConsented);
    r.Method("Show", &UI_GDPRScreen::Show);
    r.Method("Close", &UI_GDPRScreen::Close);
}
