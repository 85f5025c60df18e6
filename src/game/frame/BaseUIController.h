#pragma once

#include "engine/core/Ref.h"
#include "src/game/frame/GameBehaviour.h"

class UI_Countdown;
class UI_EndScreen;
class UI_Unlockables;

// The base of the game's UI controller: the panels the match flow opens at its end.
class BaseUIController : public GameBehaviour {
    ENGINE_TYPE(BaseUIController, GameBehaviour)

public:
    // The unlock step after a win.
    engine::Ref<UI_Unlockables> unlockables;
    // The collection phase's countdown.
    engine::Ref<UI_Countdown> countdown;
    engine::Ref<UI_EndScreen> end;

    BaseUIController& This() { return *this; }

    void Reflect(engine::Reflector& r) override;
};
