/*
 * Two distinct element types let tests tell state kept per element type from state shared by all
 * pools.
 */
#pragma once
// Pooled element types and pools that open the protected parts of the generic pool to the tests.
#include "src/game/pools/TemplatePool.h"

class PoolItem : public engine::Component {
    ENGINE_TYPE(PoolItem, engine::Component)
public:
    float speed = 1;
    void Reflect(engine::Reflector& r) override {
        // The base class goes first, so its own fields are still read along with speed.
        Super::Reflect(r);
        r.Field("speed", speed);
    }
};

class OtherItem : public engine::Component {
    ENGINE_TYPE(OtherItem, engine::Component)
};

class ItemPool : public TemplatePool<PoolItem> {
    ENGINE_TYPE(ItemPool, TemplatePool<PoolItem>)
public:
    using TemplatePoolBase::ExpectedAmount;
    using TemplatePoolBase::ReleaseSpawnNodeInBuild;
    using TemplatePoolBase::SetExpectedAmount;
    using TemplatePoolBase::SpawnNode;
    auto Active() const { return HandedOut(); }
    const auto& Inactive() const { return inactive; }
    // Static, so it acts on all pools of PoolItem. The next IDCount() gives value + 1, so -1
    // restarts at 0.
    static void SetCounter(int32_t value) { idCount = value; }
};

class OtherPool : public TemplatePool<OtherItem> {
    ENGINE_TYPE(OtherPool, TemplatePool<OtherItem>)
public:
    static void SetCounter(int32_t value) { idCount = value; }
};
