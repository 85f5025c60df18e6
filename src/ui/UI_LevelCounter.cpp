#include "src/ui/UI_LevelCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_LevelCounter)

void UI_LevelCounter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
}

void UI_LevelCounter::Start() {
    if (SetTextCore* label = text.Get()) label->SetText(engine::Engine::Current().ActiveScene().BuildIndex());
}
