/*
 * Runs the blinking as a single routine whose handle doubles as the is-blinking flag. Play stops a
 * running routine before starting another, and both the normal end and OnDisable show the
 * renderers and clear the handle.
 */
#include "src/effects/RendererBlink.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(RendererBlink)

void RendererBlink::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("targetRenderers", targetRenderers);
    r.Field("duration", duration);
    r.Field("interval", interval);
    r.Method("Play", &RendererBlink::Play);
}

void RendererBlink::Play() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (!routine.IsNull()) StopRoutine(routine);
    routine = StartRoutine(Blink());
}

engine::Routine RendererBlink::Blink() {
    // The end time is checked only between waits, so the last phase can run past `duration` by
    // about one interval.
    const double end = engine::Time::Elapsed() + duration;
    bool shown = false;
    while (engine::Time::Elapsed() < end) {
        Show(shown);
        shown = !shown;
        co_await engine::WaitForSeconds(interval);
    }
    // The loop can end on a hidden phase, so the shown state is set explicitly.
    Show(true);
    routine = {};
}

void RendererBlink::OnDisable() {
    // Its run ends with the object: the renderers must not stay hidden.
    Show(true);
    routine = {};
}

void RendererBlink::Show(bool shown) {
    for (const auto& ref : targetRenderers)
        if (engine::MeshRenderer* mr = ref.Get()) mr->SetEnabled(shown);
}
