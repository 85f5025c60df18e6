#pragma once
// The HUD's row of wave marks: one per wave of the level, made before the first frame, the current wave
// highlighted and those before it marked completed. A level without turrets has no wave count and gets no
// marks.
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/ui/UI_Wave.h"

class UI_WaveCounter : public engine::Component {
    ENGINE_TYPE(UI_WaveCounter, engine::Component)
public:
    // The most marks a level may ask for; a larger count is a content fault and is capped.
    static constexpr int MAX_WAVES = 100;

    static engine::Ref<UI_WaveCounter> i;

    engine::TemplateRef<UI_Wave> waveTemplate;

    // Run time.
    std::vector<engine::Ref<UI_Wave>> waves;
    bool isLastWave = false;

    void OnWaveChanged(int w);

    void Reflect(engine::Reflector& r) override;
    void Awake() override { i = this; }
    void Start() override;
    void OnDestroy() override;

private:
    engine::ListenerId listener{};
};
