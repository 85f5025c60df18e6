/*
 * Plays a punch by scaling the object up and back, and, where a fade group is set, shows that
 * group at once and fades it out afterwards. Play can be called again while an earlier run is
 * still going.
 */
#include "src/ui/UI_PunchAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_REGISTER_TYPE(UI_PunchAnimation)

void UI_PunchAnimation::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("punch", punch);
    r.Field("duration", duration);
    r.Field("fadeGroup", fadeGroup);
    r.Field("holdTime", holdTime);
    r.Field("fadeDuration", fadeDuration);
    r.Method("Play", &UI_PunchAnimation::Play);
}

void UI_PunchAnimation::Awake() {
    // A caption that fades starts hidden until its first play.
    if (engine::ui::CanvasGroup* group = fadeGroup.Get()) group->SetAlpha(0);
}

void UI_PunchAnimation::Play() {
    ++timesPlayed;
    engine::Transform& t = GetTransform();
    // Completing the growth starts its return; that one is completed as well.
    for (int pass = 0; pass < 4 && engine::Tweens::Complete(&t) > 0; ++pass) {
    }
    t.SetLocalScale(engine::Vector3(1));
    const float half = duration / 2;
    // Each direction takes half the duration: with a punch of 0.2 the scale goes from 1 to 1.2 and
    // back.
    engine::Tweens::Scale(t, 1 + punch, half).OnComplete([&t, half] {
        engine::Tweens::Scale(t, 1.0f, half);
    });
    engine::ui::CanvasGroup* group = fadeGroup.Get();
    if (!group) return;
    // An earlier fade would go on lowering the alpha set below. It is found by its group, which is
    // why the new tween names the group as its target.
    engine::Tweens::Kill(group);
    group->SetAlpha(1);
    engine::Ref<engine::ui::CanvasGroup> ref = group;
    // The delay covers the punch and the hold, so fading starts only after both.
    engine::Tweens::To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                              [ref](float a) {
                                  if (engine::ui::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                              },
                              0.0f, fadeDuration)
        .SetDelay(duration + holdTime)
        .SetLink(group->GetGameObject())
        .SetTarget(group);
}
