#include "src/ui/UI_Banner.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UI_Banner)

engine::Ref<UI_Banner> UI_Banner::instance;

namespace {
constexpr float OPEN_SECONDS = 0.25f;
constexpr float CLOSE_SECONDS = 0.15f;

void SetScaleY(engine::Transform& t, float y) {
    engine::Vector3 s = t.LocalScale();
    s.y = y;
    t.SetLocalScale(s);
}
}  // namespace

void UI_Banner::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("closeDelay", closeDelay);
    r.Field("bannerRect", bannerRect);
}

engine::Transform& UI_Banner::Banner() {
    engine::ui::RectTransform* rect = bannerRect.Get();
    return rect ? rect->GetTransform() : GetTransform();
}

void UI_Banner::Awake() {
    instance = this;
    SetScaleY(Banner(), 0);
}

void UI_Banner::ShowWarningBanner() {
    ++shown;
    engine::Transform& t = Banner();
    // Completing the opening starts its closing; that one is completed as well.
    for (int pass = 0; pass < 4 && engine::Tweens::Complete(&t) > 0; ++pass) {
    }
    SetScaleY(t, 0);
    const float delay = closeDelay;
    engine::Tweens::ScaleY(t, 1, OPEN_SECONDS).SetEase(engine::Ease::OutBack).OnComplete([&t, delay] {
        engine::Tweens::ScaleY(t, 0, CLOSE_SECONDS).SetDelay(delay);
    });
}
