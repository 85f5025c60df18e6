/*
 * Keeps a component's OnEnable/OnDisable state in step with its enabled flag and its object's
 * activity. Refresh compares the wanted state with enableCalled and picks DoAwake, DoEnable or
 * DoDisable, which run the user hooks. The last two then notify the current engine, whose
 * scheduler also handles the routine calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info("Component", nullptr, {});
    return info;
}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

std::string Component::Name() const {
    return owner ? owner->GetName() : std::string();
}

void Component::SetEnabled(bool e) {
    if (enabled == e) return;
    enabled = e;
    Refresh();
}

void Component::Refresh() {
    if (IsDestroying() || !owner) return;
    bool shouldRun = enabled && OwnerActive();
    if (shouldRun) {
        if (!awoken) {
            // Awake may destroy or disable this very component; its memory outlives the call, its handle
            // tells whether it is still wanted.
            Handle self = GetHandle();
            DoAwake();
            if (!IsAlive(self) || IsDestroying()) return;
        }
        // Tested afresh because Awake may have changed it: SetEnabled(false) then SetEnabled(true)
        // inside Awake has already run OnEnable through a nested Refresh.
        if (enabled && OwnerActive() && !enableCalled) DoEnable();
    } else if (enableCalled) {
        DoDisable();
    }
}

void Component::DoAwake() {
    // Set before the call, so a Refresh from inside Awake cannot run Awake twice.
    awoken = true;
    Engine::UserCall guard;
    Awake();
}

void Component::DoEnable() {
    enableCalled = true;
    Handle self = GetHandle();
    {
        // While the guard lives, FreeReleased does nothing, so a component destroyed by its own
        // hook stays readable.
        Engine::UserCall guard;
        OnEnable();
    }
    if (!IsAlive(self) || !enableCalled) return;  // destroyed or disabled from inside its OnEnable
    if (Engine* e = Engine::TryCurrent()) e->OnComponentEnabledChanged(*this, true);
}

void Component::DoDisable() {
    // Cleared first, so destroying the component inside OnDisable does not call OnDisable again.
    enableCalled = false;
    Handle self = GetHandle();
    {
        Engine::UserCall guard;
        OnDisable();
    }
    if (!IsAlive(self)) return;
    if (Engine* e = Engine::TryCurrent()) e->OnComponentEnabledChanged(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->ActiveInHierarchy() || IsDestroying())
        return {};  // as a routine on an inactive object
    // Current throws when no engine is running.
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

}  // namespace engine
