#pragma once
// Blinks mesh renderers: Play hides and shows them in turn every `interval` seconds for `duration`
// seconds, then leaves them shown (a revived ship while it cannot be hurt). Playing again restarts it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class RendererBlink : public engine::Component {
    ENGINE_TYPE(RendererBlink, engine::Component)
public:
    std::vector<engine::Ref<engine::MeshRenderer>> targetRenderers;
    float duration = 2;
    float interval = 0.1f;

    void Play();
    bool IsBlinking() const { return !routine.IsNull(); }

    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Blink();
    void Show(bool shown);

    engine::RoutineHandle routine;
};
