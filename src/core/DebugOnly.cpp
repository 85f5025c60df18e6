/*
 * Logs the object's name on waking, directly through the platform log because DevLog drops plain
 * Log lines.
 */
#include "src/core/DebugOnly.h"

#include "engine/platform/Log.h"

ENGINE_REGISTER_TYPE(DebugOnly)

void DebugOnly::Awake() {
    const std::string name = GetGameObject().GetName();
    engine::Log::Write(engine::LogType::Log,
                       "[Debug Only] object '" + name + "' is present and enabled in this build.", name);
}
