/*
 * Start optionally grows the blast from nothing, Update counts its stay down, and the end destroys
 * the object at once or after a shrinking tween.
 */
#include "src/game/player/Explosion.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(Explosion)

void Explosion::Start() {
    if (dontTween) return;
    engine::Transform& t = GetTransform();
    // The authored scale is read before it is zeroed, since it is the tween's target.
    finalScale = t.LocalScale();
    t.SetLocalScale(engine::Vector3(0.0f));
    engine::Tweens::Scale(t, finalScale, tweenDuration).SetEase(engine::Ease::OutBack).SetLink(*this);
}

void Explosion::Update() {
    // `hiding` keeps the closing tween from being started again on later frames.
    if (hiding || stayDuration <= 0) return;
    stayDuration -= engine::Time::DeltaTime();
    if (stayDuration > 0) return;
    hiding = true;
    if (dontTween) {
        engine::Destroy(&GetGameObject());
        return;
    }
    engine::SceneObject* self = &GetGameObject();
    engine::Tweens::Scale(GetTransform(), engine::Vector3(0.0f), hideDuration)
        .SetEase(engine::Ease::OutExpo)
        .SetLink(*this)
        .OnComplete([ref = engine::Ref<engine::SceneObject>(self)] {
            if (engine::SceneObject* o = ref.Get()) engine::Destroy(o);
        });
}
