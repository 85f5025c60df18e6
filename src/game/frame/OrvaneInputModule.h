#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BaseGameController;

// The UI pointer input module of a match scene. For now it only knows the game controller whose
// interaction blocker will gate its presses; the pointer handling comes with the UI input work.
class OrvaneInputModule : public engine::Component {
    ENGINE_TYPE(OrvaneInputModule, engine::Component)

public:
    engine::Ref<BaseGameController> gameController;

    void Initialize(BaseGameController& controller);
};
