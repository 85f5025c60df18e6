#pragma once
// A pool of short visual effects: each hand-out is placed, shown and given a lifetime, after which the
// effect returns itself. Effect copies are always created at the scene root.
#include "engine/math/Math.h"
#include "src/game/enemies/EffectPoolTimedObject.h"
#include "src/game/pools/TemplatePool.h"

class EffectPool : public TemplatePool<EffectPoolTimedObject> {
    ENGINE_TYPE(EffectPool, TemplatePool<EffectPoolTimedObject>)
public:
    // When set, each effect handed out gets this pool's `time` as its lifetime.
    bool overrideTime = false;
    float time = 3;
    // When clear, a finished effect stays visible where it was until it is handed out again.
    bool hideEffectWhenDone = true;

    void OnInitialize() override;

    // Hands out an effect at `position`, shows it and starts its lifetime. Returns it (nullptr, logged, when
    // no copy can be made).
    virtual EffectPoolTimedObject* Handle(const engine::Vector3& position);
    // The same, with the effect's local rotation set to the Euler angles (degrees) before it is shown.
    virtual EffectPoolTimedObject* Handle(const engine::Vector3& position,
                                          const engine::Vector3& localRotation);

    // Called by the effect when its lifetime ends.
    void Release(EffectPoolTimedObject& effect);

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("overrideTime", overrideTime);
        r.Field("time", time);
        r.Field("hideEffectWhenDone", hideEffectWhenDone);
    }

protected:
    EffectPoolTimedObject* SpawnEffect(const engine::Vector3& position);

private:
    EffectPoolTimedObject* Show(EffectPoolTimedObject* effect);
};
