#include "src/ui/UI_Banner.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/core/DevLog.h"
#include "src/effects/PulseEffect.h"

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
    r.Field("pulse", pulse);
}

engine::Transform& UI_Banner::Banner() {
    engine::ui::RectTransform* rect = bannerRect.Get();
    return rect ? rect->GetTransform() : GetTransform();
}

void UI_Banner::Awake() {
    instance = this;
    SetScaleY(Banner(), 0);
    if (PulseEffect* p = pulse.Get()) {
        // Hiding the pulse's object must not hide the banner itself.
        if (Banner().IsChildOf(p->GetTransform()) || GetTransform().IsChildOf(p->GetTransform())) {
            DevLog::LogError(this, "UI", "UI_Banner: the pulse must sit below the banner; it is ignored");
            pulse = {};
        }
    }
}

void UI_Banner::OnEnable() {
    // Closed and quiet whenever it comes (back) into view. Done here rather than in OnDisable: an object
    // switched off while its parent goes dark would miss its own disable call.
    StopPulse();
}

void UI_Banner::OnDisable() {
    // Hidden mid-show (the HUD turned off): back to closed, so it opens cleanly next time.
    engine::Transform& t = Banner();
    engine::Tweens::Kill(&t);
    SetScaleY(t, 0);
}

void UI_Banner::StartPulse() {
    PulseEffect* p = pulse.Get();
    if (!p) return;
    p->GetGameObject().SetActive(true);
    p->Pulse();
}

void UI_Banner::StopPulse() {
    PulseEffect* p = pulse.Get();
    if (!p || p->GetGameObject().IsDestroying()) return;
    p->GetGameObject().SetActive(false);
    p->GetTransform().SetLocalScale(engine::Vector3(1));
}

void UI_Banner::ShowWarningBanner() {
    ++shown;
    engine::Transform& t = Banner();
    // Completing the opening starts its closing; that one is completed as well.
    for (int pass = 0; pass < 4 && engine::Tweens::Complete(&t) > 0; ++pass) {
    }
    StopPulse();
    SetScaleY(t, 0);
    StartPulse();
    const float delay = closeDelay;
    const engine::Ref<UI_Banner> self(this);
    engine::Tweens::ScaleY(t, 1, OPEN_SECONDS).SetEase(engine::Ease::OutBack).OnComplete([&t, delay, self] {
        engine::Tweens::ScaleY(t, 0, CLOSE_SECONDS).SetDelay(delay).OnComplete([self] {
            if (UI_Banner* banner = self.Get()) banner->StopPulse();
        });
    });
}
