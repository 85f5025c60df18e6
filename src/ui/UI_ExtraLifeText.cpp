/*
 * Plays a one-off text: Start puts it over the ship and sets off a rise and a pop, then Update
 * counts aliveTime down and destroys the object. The tweens do not decide when the object goes;
 * the countdown alone does.
 */
#include "src/ui/UI_ExtraLifeText.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/game/player/PlayerController.h"

ENGINE_REGISTER_TYPE(UI_ExtraLifeText)

void UI_ExtraLifeText::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("aliveTime", aliveTime);
    r.Field("textTransform", textTransform);
    r.Field("height", height);
    r.Field("duration", duration);
    r.Field("punchDuration", punchDuration);
}

void UI_ExtraLifeText::PlaceOverShip(engine::ui::RectTransform& text) {
    // The text sits in an anchor of the canvas; the anchor's anchors move to the ship's viewport point, so
    // the place holds whatever the canvas's scale.
    engine::Transform* above = text.GetTransform().Parent();
    // The parent is moved and not the text itself, because the text's own local Y is what the rise
    // in Start animates.
    engine::ui::RectTransform* anchor =
        above ? engine::ui::RectTransform::Of(above->GetGameObject()) : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (!anchor || !camera || !PlayerController::i) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(PlayerController::Pos());
    if (v.z <= 0) return;  // behind the camera: keep the authored place
    // A ship outside the view gets the nearest point on the edge: (1.2, 0.5) becomes (1, 0.5).
    const engine::Vector2 at(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f));
    anchor->SetAnchors(at, at);
    anchor->SetAnchoredPosition({0, 0});
}

void UI_ExtraLifeText::Start() {
    engine::ui::RectTransform* text = textTransform.Get();
    if (!text) return;
    PlaceOverShip(*text);
    engine::Transform& t = text->GetTransform();
    // The scale tween is given only its end value, so the text must be at 0 before it starts.
    // OutBack goes a little past full size and then settles.
    t.SetLocalScale(engine::Vector3(0));
    engine::Tweens::LocalMoveY(t, height, duration);
    engine::Tweens::Scale(t, 1.0f, punchDuration).SetEase(engine::Ease::OutBack);
}

void UI_ExtraLifeText::Update() {
    aliveTime -= engine::Time::DeltaTime();
    if (aliveTime > 0) return;
    // With the default times both tweens are over by 1.5 s, but a shorter aliveTime would leave
    // them running on a transform that is about to go.
    if (engine::ui::RectTransform* text = textTransform.Get())
        engine::Tweens::Complete(&text->GetTransform());
    engine::Destroy(&GetGameObject());
}
