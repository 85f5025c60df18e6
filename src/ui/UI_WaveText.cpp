/*
 * Listens to the spawner's wave changes and, on each one, writes a new caption and plays the
 * punch. The listener is added in Start, so a spawner must exist by then for the caption to follow
 * it.
 */
#include "src/ui/UI_WaveText.h"

#include "src/core/DevLog.h"
#include "src/game/enemies/Spawner.h"
#include "src/ui/UI_PunchAnimation.h"
#include "src/uikit/SetTextCore.h"
#include "src/util/Format.h"

ENGINE_REGISTER_TYPE(UI_WaveText)

void UI_WaveText::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("waveText", waveText);
    r.Field("anim", anim);
    r.Field("format", format);
    r.Field("turretAddition", turretAddition);
}

void UI_WaveText::Start() {
    if (Spawner* spawner = Spawner::i.Get())
        listener = spawner->onWaveChanged.Add(this, [this](int32_t w) { OnWaveChanged(w); });
}

void UI_WaveText::OnDestroy() {
    if (Spawner* spawner = Spawner::i.Get(); spawner && listener) spawner->onWaveChanged.Remove(listener);
}

std::string UI_WaveText::CaptionFor(int w) const {
    std::string text, error;
    // Waves count from zero, so wave 0 is captioned 1. If the format fails, the error is logged
    // and the bare number is used.
    if (!TryFormat(format, {FormatArg(w + 1)}, text, error)) {
        DevLog::Log(this, engine::LogType::Error, SetTextCore::CATEGORY, "wave caption format: " + error);
        text = std::to_string(w + 1);
    }
    // The addition follows the fallback number too.
    if (Spawner::IsTurretWave(w)) text += turretAddition;
    return text;
}

void UI_WaveText::OnWaveChanged(int w) {
    // The caption is already formatted, so it is set without a second pass.
    if (SetTextCore* text = waveText.Get()) text->SetTextNoFormat(CaptionFor(w));
    if (UI_PunchAnimation* punch = anim.Get()) punch->Play();
}
