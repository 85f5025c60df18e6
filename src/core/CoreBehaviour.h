#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/Core.h"

// Placed in the first scene: survives every scene load, initialises Core when it is created and forwards
// the frame, pause and quit calls to it. A second one removes its own object.
class CoreBehaviour : public engine::Component {
    ENGINE_TYPE(CoreBehaviour, engine::Component)

public:
    engine::Ref<Core> core;

    // The surviving component, or none.
    static CoreBehaviour* Instance();
    // True when there is no running Core: none, or one never initialised or shut down.
    static bool ShouldInitialize();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("core", core);
    }

private:
    // Only the surviving component forwards.
    bool forwarding = false;
};
