#pragma once

#include <string>

#include "src/persistence/SaveDataWrapper.h"

// Stored data that a handler could not read is copied beside its key (key + "_unreadable") in the store it
// came from (the running framework's when a handler was given it directly) before the handler goes on with
// fresh state, so a later save of that state never destroys the only copy. Logged; false when there is no
// open store to keep it in.
bool KeepUnreadableSaveData(const std::string& key, const SaveDataWrapper& loaded);
