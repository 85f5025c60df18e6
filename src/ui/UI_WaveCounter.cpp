#include "src/ui/UI_WaveCounter.h"

#include "engine/core/SceneObject.h"
#include "src/core/DevLog.h"
#include "src/game/enemies/Spawner.h"

// After the spawner, whose Start counts the level's waves.
ENGINE_REGISTER_TYPE_ORDER(UI_WaveCounter, 100)

engine::Ref<UI_WaveCounter> UI_WaveCounter::i;

void UI_WaveCounter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("waveTemplate", waveTemplate);
}

void UI_WaveCounter::Start() {
    Spawner* spawner = Spawner::i.Get();
    if (!spawner) return;
    // waveCount + 1 marks; a level without turrets has no valid count (the smallest int) and gets none.
    int count = spawner->WaveCount() < 0 ? 0 : spawner->TotalWaveCount();
    if (count > MAX_WAVES) {
        DevLog::Log(this, engine::LogType::Error, "UI",
                    "the level has " + std::to_string(count) + " waves; only " + std::to_string(MAX_WAVES) +
                        " marks are shown");
        count = MAX_WAVES;
    }
    for (int k = 0; k < count; ++k) {
        UI_Wave* mark = waveTemplate.Instantiate(&GetTransform());
        if (!mark) break;
        mark->GetGameObject().SetActive(true);  // a template kept in the scene is inactive
        mark->SetWave(k);
        waves.emplace_back(mark);
    }
    listener = spawner->onWaveChanged.Add(this, [this](int32_t w) { OnWaveChanged(w); });
}

void UI_WaveCounter::OnDestroy() {
    if (Spawner* spawner = Spawner::i.Get(); spawner && listener) spawner->onWaveChanged.Remove(listener);
}

void UI_WaveCounter::OnWaveChanged(int w) {
    const Spawner* spawner = Spawner::i.Get();
    isLastWave = spawner && w >= spawner->WaveCount();
    for (engine::Ref<UI_Wave>& ref : waves)
        if (UI_Wave* mark = ref.Get()) mark->ShowProgress(w);
}
