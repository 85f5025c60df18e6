/*
 * Changes colours over several frames with a coroutine. CycleRegular and CycleBoss choose a
 * palette and start Blend, which records the current colours once, then builds an in-between
 * palette each frame and hands it to SetPalette. SetPalette is the one place here that writes to
 * the camera and the renderers, so the steps and the final colours follow the same rules for
 * missing entries.
 */
#include "src/effects/PaletteCycler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(PaletteCycler)

namespace {
const char* NULL_LERP = "Tried to lerp color for [NULL] renderer. Skipping instead.";
const char* NULL_SET = "Tried to set colors for [NULL] renderer. Skipping instead";
const char* MISSING_COLOR =
    "Tried to assign a rendere color whose index does not exist. Setting white instead.";
}  // namespace

void PaletteCycler::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("regularPalettes", regularPalettes);
    r.Field("bossPalette", bossPalette);
    r.Field("cycleLerpTime", cycleLerpTime);
    r.Field("includeCamera", includeCamera);
    r.Field("backgroundCamera", backgroundCamera);
    r.Field("affectedRenderers", affectedRenderers);
    r.Method("CycleRegular", &PaletteCycler::CycleRegular);
    r.Method("CycleBoss", &PaletteCycler::CycleBoss);
}

void PaletteCycler::CycleRegular(int index) {
    if (regularPalettes.empty()) return;
    const float count = float(regularPalettes.size());
    // The floor makes negative indices wrap as well: with 3 palettes, -1 gives -1 - (-1 * 3) = 2,
    // and 4 gives 4 - 1 * 3 = 1.
    const float wrapped = float(index) - std::floor(float(index) / count) * count;
    StartRoutine(Blend(regularPalettes[size_t(wrapped)]));
}

void PaletteCycler::CycleBoss() {
    StartRoutine(Blend(bossPalette));
}

// The palette is taken by value, so a running blend keeps its own target even if the palette lists
// change between frames.
engine::Routine PaletteCycler::Blend(Palette target) {
    const engine::Camera* cam = backgroundCamera.Get();
    const engine::Color startCam = cam ? cam->backgroundColor : engine::Color::White();
    // A missing renderer keeps the clear placeholder, so start stays aligned with
    // affectedRenderers by index.
    std::vector<engine::Color> start(affectedRenderers.size(), engine::Color::Clear());
    for (size_t i = 0; i < affectedRenderers.size(); ++i) {
        if (engine::MeshRenderer* mr = affectedRenderers[i].Get())
            start[i] = mr->GetMaterial().color;
        else
            DevLog::LogWarning(this, "", NULL_LERP);
    }
    const float duration = cycleLerpTime;
    float elapsed = 0;
    while (elapsed < duration) {
        const float f = elapsed / duration;
        Palette step;
        step.camColor = engine::Color::Lerp(startCam, target.camColor, f);
        step.rendererColors.resize(affectedRenderers.size(), engine::Color::White());
        for (size_t j = 0; j < affectedRenderers.size(); ++j) {
            if (!affectedRenderers[j]) continue;
            if (j < target.rendererColors.size()) {
                step.rendererColors[j] = engine::Color::Lerp(start[j], target.rendererColors[j], f);
            } else {
                DevLog::LogWarning(this, "", MISSING_COLOR);
            }
        }
        SetPalette(step);
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends before f reaches 1, so this write is what lands exactly on the palette. With a
    // duration of zero or less it is the only write.
    SetPalette(target);
}

void PaletteCycler::SetPalette(const Palette& palette) {
    if (includeCamera)
        if (engine::Camera* cam = backgroundCamera.Get()) cam->backgroundColor = palette.camColor;
    for (size_t i = 0; i < affectedRenderers.size(); ++i) {
        engine::MeshRenderer* mr = affectedRenderers[i].Get();
        if (!mr) {
            DevLog::LogWarning(this, "", NULL_SET);
            continue;
        }
        if (i < palette.rendererColors.size()) {
            mr->GetMaterial().color = palette.rendererColors[i];
        } else {
            DevLog::LogWarning(this, "", MISSING_COLOR);
            mr->GetMaterial().color = engine::Color::White();
        }
    }
}
