/*
 * Logs a failed wired call by component type and method, or as "(rewired)" when no call is given.
 */
#include "engine/core/SceneEvent.h"

#include "engine/platform/Log.h"

namespace engine {

void SceneEventBase::ReportFailure(const WiredCall* call, const std::exception& error) {
    const std::string name = call ? call->componentType + "." + call->method : std::string("(rewired)");
    Log::Error("The wired call " + name + " failed: " + error.what());
}

}  // namespace engine
