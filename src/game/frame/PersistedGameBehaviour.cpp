/*
 * Keeps a single log of saved keys, one per line, shared by all persisted components until it is
 * cleared.
 */
#include "src/game/frame/PersistedGameBehaviour.h"

ENGINE_REGISTER_TYPE(PersistedGameBehaviour)

namespace {
std::string& SaveLog() {
    static std::string log;
    return log;
}
}  // namespace

void PersistedGameBehaviour::DebugAppendSaveLog() {
#ifndef NDEBUG
    // Left out when NDEBUG is defined, so this adds nothing there.
    SaveLog() += PersistedFieldName() + "\n";
#endif
}

void PersistedGameBehaviour::DebugClearSaveLog() {
    SaveLog().clear();
}

std::string PersistedGameBehaviour::DebugGetSaveLog() {
    return SaveLog();
}
