#pragma once

#include <memory>

#include "src/persistence/AssetSaveHandler.h"

// A handler whose state is one shared record per state type, reachable without the asset: every handler
// asset of that state type reads and writes the same `Instance`.
template <class TStateClass>
class SingletonObjectSaveHandler : public AssetSaveHandler<TStateClass> {
public:
    using Super = AssetSaveHandler<TStateClass>;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("SingletonObjectSaveHandler<TStateClass>", &Super::StaticType(),
                                           {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    static TStateClass* Instance() { return SharedState().get(); }
    static bool IsReady() { return Instance() != nullptr; }

    TStateClass* State() const override { return Instance(); }
    void SetState(std::unique_ptr<TStateClass> value) override { SharedState() = std::move(value); }

private:
    static std::unique_ptr<TStateClass>& SharedState() {
        static std::unique_ptr<TStateClass> instance;
        return instance;
    }
};
