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

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && !IsDestroying() && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled == e) return;
    enabled = e;
    Refresh();
}

void Component::Refresh() {
    if (IsDestroying() || !owner) return;
    bool shouldRun = enabled && owner->ActiveInHierarchy();
    if (shouldRun) {
        if (!awoken) DoAwake();
        if (enabled && owner->ActiveInHierarchy() && !enableCalled) DoEnable();
    } else if (enableCalled) {
        DoDisable();
    }
}

void Component::DoAwake() {
    awoken = true;
    Awake();
}

void Component::DoEnable() {
    enableCalled = true;
    OnEnable();
    if (Engine* e = Engine::TryCurrent()) e->OnComponentEnabledChanged(*this, true);
}

void Component::DoDisable() {
    enableCalled = false;
    OnDisable();
    if (Engine* e = Engine::TryCurrent()) e->OnComponentEnabledChanged(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->ActiveInHierarchy() || IsDestroying())
        return {};  // as a routine on an inactive object
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

}  // namespace engine
