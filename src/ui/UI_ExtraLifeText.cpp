#include "src/ui/UI_ExtraLifeText.h"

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
    auto rectAbove = [](const engine::Transform& t) -> engine::ui::RectTransform* {
        return t.Parent() ? engine::ui::RectTransform::Of(t.Parent()->GetGameObject()) : nullptr;
    };
    // The text sits in an anchor at the canvas's centre; the anchor moves to the ship.
    engine::ui::RectTransform* anchor = rectAbove(text.GetTransform());
    engine::ui::RectTransform* canvas = anchor ? rectAbove(anchor->GetTransform()) : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (!canvas || !camera || !PlayerController::i) return;
    const engine::Vector3 v = camera->WorldToViewportPoint(PlayerController::Pos());
    if (v.z <= 0) return;  // behind the camera: keep the authored place
    const engine::Vector2 size = canvas->Size();
    anchor->SetAnchoredPosition({(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y});
}

void UI_ExtraLifeText::Start() {
    engine::ui::RectTransform* text = textTransform.Get();
    if (!text) return;
    PlaceOverShip(*text);
    engine::Transform& t = text->GetTransform();
    t.SetLocalScale(engine::Vector3(0));
    engine::Tweens::LocalMoveY(t, height, duration);
    engine::Tweens::Scale(t, 1.0f, punchDuration).SetEase(engine::Ease::OutBack);
}

void UI_ExtraLifeText::Update() {
    aliveTime -= engine::Time::DeltaTime();
    if (aliveTime > 0) return;
    if (engine::ui::RectTransform* text = textTransform.Get())
        engine::Tweens::Complete(&text->GetTransform());
    engine::Destroy(&GetGameObject());
}
