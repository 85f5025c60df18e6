#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/util/TimeFormatter.h"

class BaseSaveController;

// The smallest shape of a game's controller: the two save stores, the game time, and a start-up and a
// per-frame hook.
class AbstractGameController : public engine::Component {
    ENGINE_TYPE(AbstractGameController, engine::Component)

public:
    // The running controller (the last one created), or none once it is gone.
    static engine::Ref<AbstractGameController> instance;
    static AbstractGameController* AbstractGC() { return instance.Get(); }

    // The preference store and the encrypted save store; none until the storage is set up.
    BaseSaveController* preferences = nullptr;
    BaseSaveController* saveGame = nullptr;
    TimeFormatter TimeFormat;

    virtual float GameTime() const = 0;

    void Awake() override;
    void Start() override { HandleStart(); }
    void Update() override { HandleUpdate(); }

protected:
    // Before the first frame.
    virtual void HandleStart() {}
    // Every frame.
    virtual void HandleUpdate() {}
};
