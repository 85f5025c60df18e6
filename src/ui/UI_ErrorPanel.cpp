/*
 * Opens and closes the message box with two tweens, one on the blocker's alpha and one on the
 * box's height scale. ShowMessage and Close first finish what is running and then animate from the
 * values they find. The object's own active state serves as the open flag: ShowMessage turns it
 * on, and the end of Close's box tween turns it off.
 */
#include "src/ui/UI_ErrorPanel.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UI_ErrorPanel)

void UI_ErrorPanel::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("fadeDuration", fadeDuration);
    r.Field("fadeAmount", fadeAmount);
    r.Field("boxSizeDuration", boxSizeDuration);
    r.Field("boxShowDelay", boxShowDelay);
    r.Field("panelRect", panelRect);
    r.Field("blocker", blocker);
    r.Field("blockerImage", blockerImage);
    r.Field("titleText", titleText);
    r.Field("bodyText", bodyText);
    r.Method("Close", &UI_ErrorPanel::Close);
}

void UI_ErrorPanel::Init() {
    SetBoxScaleY(0);
    SetBlockerAlpha(0);
    GetGameObject().SetActive(false);
    // Init can be called again to put the panel back to closed, but the listener is added only the
    // first time, so one click does not call Close twice.
    if (!initialised) {
        initialised = true;
        if (engine::ui::Button* b = blocker.Get()) b->onClick.AddListener(this, [this] { Close(); });
    }
}

bool UI_ErrorPanel::IsOpen() const {
    return GetGameObject().ActiveSelf();
}

float UI_ErrorPanel::BoxScaleY() const {
    // Without a box the scale reads 0, the same as closed.
    return panelRect ? panelRect->GetTransform().LocalScale().y : 0.0f;
}

void UI_ErrorPanel::SetBoxScaleY(float y) {
    if (!panelRect) return;
    engine::Transform& t = panelRect->GetTransform();
    engine::Vector3 s = t.LocalScale();
    s.y = y;
    t.SetLocalScale(s);
}

void UI_ErrorPanel::SetBlockerAlpha(float a) {
    if (engine::ui::Image* image = blockerImage.Get()) image->color.a = a;
}

void UI_ErrorPanel::FinishAnimations() {
    // Both tweens are keyed on this panel; completing them lands each at its end value at once.
    engine::Tweens::Complete(this, true);
}

void UI_ErrorPanel::ShowMessage(const std::string& title, const std::string& msg) {
    if (titleText) titleText->SetText(title);
    if (bodyText) bodyText->SetText(msg);
    // This has to come before SetActive(true): a close that is still running hides the panel when
    // it completes, and in the other order that could hide the new message.
    FinishAnimations();
    GetGameObject().SetActive(true);
    // The tweens can outlast the panel, so their callbacks hold a Ref and test it instead of using
    // a bare `this`.
    engine::Ref<UI_ErrorPanel> self(this);
    auto alive = [self] { return bool(self); };
    engine::Tweens::To<float>(
        [self] { return self && self->blockerImage ? self->blockerImage->color.a : 0.0f; },
        [self](float a) {
            if (self) self->SetBlockerAlpha(a);
        },
        fadeAmount, fadeDuration)
        .SetTarget(this, alive);
    // The box starts late and ends last: with the defaults the fade runs from 0 to 0.2 s and the
    // box grows from 0.1 to 0.35 s.
    engine::Tweens::To<float>([self] { return self ? self->BoxScaleY() : 0.0f; },
                              [self](float y) {
                                  if (self) self->SetBoxScaleY(y);
                              },
                              1.0f, boxSizeDuration)
        .SetDelay(boxShowDelay)
        .SetTarget(this, alive);
}

void UI_ErrorPanel::Close() {
    if (!IsOpen()) return;
    FinishAnimations();
    engine::Ref<UI_ErrorPanel> self(this);
    auto alive = [self] { return bool(self); };
    engine::Tweens::To<float>(
        [self] { return self && self->blockerImage ? self->blockerImage->color.a : 0.0f; },
        [self](float a) {
            if (self) self->SetBlockerAlpha(a);
        },
        0.0f, fadeDuration)
        .SetTarget(this, alive);
    // Both closing tweens take fadeDuration and have no delay, so the object is hidden only when
    // the box is flat and the fade has had its full time.
    engine::Tweens::To<float>([self] { return self ? self->BoxScaleY() : 0.0f; },
                              [self](float y) {
                                  if (self) self->SetBoxScaleY(y);
                              },
                              0.0f, fadeDuration)
        .SetTarget(this, alive)
        .OnComplete([self] {
            if (self) self->GetGameObject().SetActive(false);
        });
}
