#pragma once

#include "src/game/frame/GameBehaviour.h"

class BaseUIController;

// Game UI components; panels that register themselves with the UI controller implement SelfAssign.
class BaseUIBehaviour : public GameBehaviour {
    ENGINE_TYPE(BaseUIBehaviour, GameBehaviour)

public:
    virtual void SelfAssign(BaseUIController& controller) = 0;
};

class UIBehaviour : public BaseUIBehaviour {
    ENGINE_TYPE(UIBehaviour, BaseUIBehaviour)
};

class UIGameBehaviour : public UIBehaviour {
    ENGINE_TYPE(UIGameBehaviour, UIBehaviour)
};
