#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// In the boot scene: once Core has initialised, loads the scene at `buildIndex` of the build list. With
// `autoLoad` off it waits for Load() (a consent check calls it) and then for Core.
class BootSceneLoader : public engine::Component {
    ENGINE_TYPE(BootSceneLoader, engine::Component)

public:
    int buildIndex = 1;
    bool autoLoad = true;

    void Load();
    void Start() override;
    void OnDestroy() override;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("buildIndex", buildIndex);
        r.Field("autoLoad", autoLoad);
        r.Method("Load", &BootSceneLoader::Load);
    }

private:
    void LoadNext();

    engine::ListenerId listener = 0;
    bool loading = false;
};
