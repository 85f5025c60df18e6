#pragma once
// What the player paid for or won must survive a crash right after it: these write every save handler and
// persist the encrypted store at once (the wallet's pending preference entry lands in the same flush).
#include <string>

namespace ProgressSaving {

// Saves through the running framework's save manager. Without a running framework, or while saving is
// off (before the store is open), nothing is written and false is returned; a failed save is logged with
// `what` (the store keeps its changes for the next save).
bool PersistNow(const std::string& what);

}  // namespace ProgressSaving
