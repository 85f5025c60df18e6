#pragma once
// The HUD's row of wave bubbles, left to right. It numbers them from the spawner before the first frame
// (the wave reached - 1 on the left) and slides them one wave on at the end of every wave.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/ui/WaveIndicatorBubble.h"

class WaveIndicatorUI : public engine::Component {
    ENGINE_TYPE(WaveIndicatorUI, engine::Component)
public:
    static engine::Ref<WaveIndicatorUI> instance;

    std::vector<engine::Ref<WaveIndicatorBubble>> waveIndicatorBubbles;

    void ProgressToNextLevel();
    int Progressed() const { return progressed; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override { instance = this; }
    void Start() override;

private:
    int progressed = 0;
};
