/*
 * Runs a full save on demand through the running Core and turns each failure, thrown or returned,
 * into false.
 */
#include "src/game/progression/ProgressSaving.h"

#include <exception>

#include "src/core/Core.h"
#include "src/core/DevLog.h"

namespace ProgressSaving {

bool PersistNow(const std::string& what) {
    Core* core = Core::Instance();
    if (!core || !core->IsInitialized() || !core->save || !core->save->EnableSaveGame()) return false;
    try {
        if (core->save->SaveGame()) return true;
    } catch (const std::exception& e) {
        // Falls through to the general message below, so a throwing save logs two errors.
        DevLog::LogError("Save", what + ": " + e.what());
    }
    DevLog::LogError("Save", what + " could not be saved yet; it is kept for the next save");
    return false;
}

}  // namespace ProgressSaving
