#include "engine/core/SceneEvent.h"

#include "engine/platform/Log.h"

namespace engine {

void SceneEventBase::ReportFailure(const WiredCall& call, const std::exception& error) {
    Log::Error("The wired call " + call.componentType + "." + call.method + " failed: " + error.what());
}

}  // namespace engine
