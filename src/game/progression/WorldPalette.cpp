/*
 * Gives a planet a set of colour variants in its world's hue and steps through them on a timer.
 * Start launches the Cycle routine, which waits one interval, has BuildPalettes fill the cycler's
 * regular palettes once, and then asks the cycler for the next index after each interval.
 */
#include "src/game/progression/WorldPalette.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "src/core/DevLog.h"
#include "src/effects/ColorHSV.h"
#include "src/effects/PaletteCycler.h"
#include "src/game/progression/LevelProgression.h"

ENGINE_REGISTER_TYPE(WorldPalette)

void WorldPalette::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("progression", progression);
    r.Field("cycler", cycler);
    r.Field("tint", tint);
    r.Field("hueSpread", hueSpread);
    r.Field("variants", variants);
    r.Field("cycleInterval", cycleInterval);
}

void WorldPalette::Start() {
    StartRoutine(Cycle());
}

bool WorldPalette::BuildPalettes() {
    if (!cycler) cycler = GetComponent<PaletteCycler>();
    PaletteCycler* target = cycler.Get();
    // A progression set on the component takes precedence over the loaded one.
    LevelProgression* levels = progression ? progression.Get() : LevelProgression::Instance();
    if (!target || !levels || target->affectedRenderers.empty()) return false;
    std::vector<engine::Color> own;
    for (const auto& ref : target->affectedRenderers) {
        engine::MeshRenderer* renderer = ref.Get();
        // One missing renderer fails the whole build, which keeps the colours in step with
        // affectedRenderers, index for index.
        if (!renderer) return false;
        own.push_back(renderer->GetMaterial().color);
    }

    const engine::Scene* scene = GetGameObject().GetScene();
    world = levels->WorldOfLevel(scene ? scene->BuildIndex() : -1);
    const ColorHSV base(levels->WorldColor(world));
    const int32_t count = std::max<int32_t>(variants, 1);

    // Palette 0 is the planet's own look; the others lean to the world's colour, hues spread evenly from
    // -hueSpread to +hueSpread (a grey world just lends its brightness). Only renderers: the background
    // stays the match's.
    std::vector<Palette> palettes(size_t(count) + 1);
    palettes[0].rendererColors = own;
    for (int32_t k = 0; k < count; ++k) {
        ColorHSV hue = base;
        // With hueSpread 20 and three variants the offsets are -20, 0 and +20. Adding 360 keeps
        // the sum positive when the offset goes below zero: hue 10 with -20 gives 350. A single
        // variant keeps the base hue, as count - 1 would divide by zero.
        if (hue.h >= 0 && count > 1)
            hue.SetH(hue.h + 360 + hueSpread * (2.0f * float(k) / float(count - 1) - 1));
        const engine::Color lean = hue.ToColor();
        for (const engine::Color& c : own) {
            engine::Color mixed = engine::Color::Lerp(c, lean, engine::Mathf::Clamp01(tint));
            // Lerp blends alpha too, so the renderer's own transparency is put back.
            mixed.a = c.a;
            palettes[size_t(k) + 1].rendererColors.push_back(mixed);
        }
    }
    target->regularPalettes = std::move(palettes);
    return true;
}

engine::Routine WorldPalette::Cycle() {
    // The lower bound keeps a zero or negative setting from cycling without a real pause.
    const float interval = std::max(cycleInterval, 0.1f);
    co_await engine::WaitForSeconds(interval);
    if (!BuildPalettes()) {
        DevLog::LogWarning(this, "WorldPalette", "No planet renderer or level catalogue to colour");
        co_return;
    }
    // Starts at 1 because the planet has already shown its own look, palette 0, during the first
    // wait.
    for (int index = 1;; ++index) {
        // Fetched anew each round, since the cycler may have gone during the wait; the round is
        // then skipped.
        if (PaletteCycler* target = cycler.Get()) target->CycleRegular(index);
        co_await engine::WaitForSeconds(interval);
    }
}
