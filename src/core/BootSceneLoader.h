#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// In the boot scene: once Core has initialised, loads the scene at `buildIndex` of the build list.
class BootSceneLoader : public engine::Component {
    ENGINE_TYPE(BootSceneLoader, engine::Component)

public:
    int buildIndex = 1;

    void Start() override;
    void OnDestroy() override;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("buildIndex", buildIndex);
    }

private:
    void LoadNext();

    engine::ListenerId listener = 0;
    bool loading = false;
};
