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

void UI_LevelCounter::Start() {
    SetTextCore* label = text.Get();
    if (!label) return;
    LevelProgression* levels = progression ? progression.Get() : LevelProgression::Instance();
    // A scene played outside the campaign (a test scene) has no level to number.
    if (!levels) return;
    label->SetText(levels->LevelNumber(levels->LevelId()));
}
