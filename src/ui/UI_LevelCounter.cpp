#include "src/ui/UI_LevelCounter.h"

#include "engine/core/Engine.h"
#include "src/game/progression/LevelProgression.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_LevelCounter)

void UI_LevelCounter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
    r.Field("progression", progression);
}

LevelProgression* UI_LevelCounter::Progression() const {
    return progression ? progression.Get() : LevelProgression::Instance();
}

void UI_LevelCounter::Start() {
    StartRoutine(ShowWhenLoaded());
}

engine::Routine UI_LevelCounter::ShowWhenLoaded() {
    // A level started on its own (not from the menu) loads the progress while its first frames run; a
    // scene played outside the campaign (a test scene) has none, and its counter shows nothing.
    co_await engine::WaitUntil([this] {
        const LevelProgression* levels = Progression();
        return levels && levels->State();
    });
    const LevelProgression* levels = Progression();
    if (SetTextCore* label = text.Get()) label->SetText(levels->LevelNumber(levels->LevelId()));
}
