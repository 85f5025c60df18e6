#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class AbstractGameController;
class BaseSaveController;

// The smallest shape of a game component initialised by the game's controller.
class AbstractGameBehaviour : public engine::Component {
    ENGINE_TYPE(AbstractGameBehaviour, engine::Component)

public:
    engine::Ref<AbstractGameController> abstractGC;

    // The world position of its object.
    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);

    virtual BaseSaveController* Preferences() const = 0;
    virtual BaseSaveController* SaveGame() const = 0;
    virtual bool IsNotRunning() const = 0;
    bool IsRunning() const { return !IsNotRunning(); }

    virtual void OnInitialize() {}
};
