/*
 * Polls the input each frame and, on a press, picks a template and a spawn point independently at
 * random, then instantiates the copy at that point. Only the spawn point's position is used, not
 * its rotation. The optional text is cleared at the start and then shows the latest copy's name.
 */
#include "src/game/enemies/InstanceVFX.h"

#include "engine/platform/Random.h"
#include "engine/ui/UiInput.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(InstanceVFX)

bool InstanceVFX::Fire1Down() {
    const engine::InputState& in = engine::ui::UiInput::State();
    if (in.GetKeyDown(engine::KeyCode::LeftControl)) return true;
    // Several touches beginning in the same frame still count as one press.
    for (const engine::Pointer& p : in.Pointers())
        if (p.phase == engine::PointerPhase::Began) return true;
    return false;
}

void InstanceVFX::Start() {
    if (engine::ui::Text* text = targetText.Get()) text->SetText("");
}

void InstanceVFX::Update() {
    if (Fire1Down()) SpawnRandom();
}

engine::SceneObject* InstanceVFX::SpawnRandom() {
    if (Templates.empty() || InstanceTransform.empty()) {
        DevLog::LogError(this, "Effects",
                         GetGameObject().GetName() + ": InstanceVFX needs templates and spawn points");
        return nullptr;
    }
    const auto& source = Templates[size_t(engine::Random::Range(0, int(Templates.size())))];
    engine::SceneObject* at =
        InstanceTransform[size_t(engine::Random::Range(0, int(InstanceTransform.size())))].Get();
    // Checked after the pick, so one missing entry fails only the presses that choose it.
    if (!source.IsSet() || !at) {
        DevLog::LogError(
            this, "Effects",
            GetGameObject().GetName() + ": InstanceVFX picked a missing template or spawn point");
        return nullptr;
    }
    engine::SceneObject* copy =
        source.Instantiate(at->GetTransform().Position(), engine::Quaternion(1, 0, 0, 0));
    if (!copy) return nullptr;
    if (engine::ui::Text* text = targetText.Get()) text->SetText(copy->GetName());
    return copy;
}
