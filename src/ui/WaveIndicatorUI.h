#pragma once
// The HUD's row of wave bubbles. For now it counts how often the spawner moved it on; the bubbles and their
// slide come with the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WaveIndicatorUI : public engine::Component {
    ENGINE_TYPE(WaveIndicatorUI, engine::Component)
public:
    static engine::Ref<WaveIndicatorUI> instance;

    void ProgressToNextLevel() { ++progressed; }
    int Progressed() const { return progressed; }

    void Awake() override { instance = this; }

private:
    int progressed = 0;
};
