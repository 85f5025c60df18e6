#include "src/ui/WaveIndicatorUI.h"

#include "src/game/enemies/Spawner.h"

// After the spawner, whose Start counts the level's waves.
ENGINE_REGISTER_TYPE_ORDER(WaveIndicatorUI, 100)

engine::Ref<WaveIndicatorUI> WaveIndicatorUI::instance;

namespace {
// Bubble i shows wave (waves reached + i - 1); without a spawner nothing has been reached.
template <class F>
void ForEachBubble(std::vector<engine::Ref<WaveIndicatorBubble>>& bubbles, F&& apply) {
    const Spawner* spawner = Spawner::i.Get();
    const int reached = spawner ? spawner->waveReached : 0;
    const int max = spawner ? spawner->TotalWaveCount() : 0;
    for (size_t k = 0; k < bubbles.size(); ++k)
        if (WaveIndicatorBubble* bubble = bubbles[k].Get()) apply(*bubble, reached + int(k) - 1, max);
}
}  // namespace

void WaveIndicatorUI::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("waveIndicatorBubbles", waveIndicatorBubbles);
}

void WaveIndicatorUI::Start() {
    ForEachBubble(waveIndicatorBubbles,
                  [](WaveIndicatorBubble& b, int level, int max) { b.Init(level, max); });
}

void WaveIndicatorUI::ProgressToNextLevel() {
    ++progressed;
    ForEachBubble(waveIndicatorBubbles,
                  [](WaveIndicatorBubble& b, int level, int max) { b.MoveLeft(level, max); });
}
