#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace uikit {

// Whether a routine started earlier still runs. A routine that ends inside StartRoutine (it never had to
// wait) hands back a handle that is no longer running, so handles are checked rather than trusted.
inline bool IsRoutineRunning(engine::RoutineHandle handle) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return !handle.IsNull() && engine && engine->Routines().IsRunning(handle);
}

}  // namespace uikit
