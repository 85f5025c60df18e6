#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Ref.h"

class Core;

// A data asset listed in the root asset's `onInitialize`, told once the framework has started (while Core is
// still initialising, before the save data is loaded).
class CoreInitializedEventListener : public engine::DataAsset {
    ENGINE_TYPE(CoreInitializedEventListener, engine::DataAsset)

public:
    virtual void OnInitialize(Core& core) = 0;
};

// A start-up listener that acts on a designer-chosen list of assets of one type.
template <class T>
class CoreInitializedEventListenerOf : public CoreInitializedEventListener {
public:
    using Super = CoreInitializedEventListener;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("CoreInitializedEventListenerOf", &Super::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    std::vector<engine::Ref<T>> objects;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("objects", objects);
    }
};
