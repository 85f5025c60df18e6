#pragma once
// The "Wave {0}!" caption at the start of every wave (numbered from 1), with a second line for a turret
// wave; its animation plays each time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class SetTextCore;
class UI_PunchAnimation;

class UI_WaveText : public engine::Component {
    ENGINE_TYPE(UI_WaveText, engine::Component)
public:
    engine::Ref<SetTextCore> waveText;
    engine::Ref<UI_PunchAnimation> anim;
    std::string format = "Wave {0}!";
    std::string turretAddition = "\n Turret Activated!";

    void OnWaveChanged(int w);
    // The caption of zero-based wave w.
    std::string CaptionFor(int w) const;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::ListenerId listener{};
};
