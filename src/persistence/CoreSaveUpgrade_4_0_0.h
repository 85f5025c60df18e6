#pragma once

#include <string>
#include <vector>

#include "src/core/CoreInitializedEventListener.h"

class SaveGameManager;

// A start-up listener that moves the older store layout into the encrypted store: when the store was never
// written by a save ("CoreVersion" unset), the envelopes kept as JSON under the preference "_SaveKey_"
// are written into the store, handed to the handlers already registered under their keys, and saved; the
// legacy entry is deleted once that save has succeeded with every member converted.
class CoreSaveUpgrade_4_0_0 : public CoreInitializedEventListener {
    ENGINE_TYPE(CoreSaveUpgrade_4_0_0, CoreInitializedEventListener)

public:
    static constexpr const char* LEGACY_KEY = "_SaveKey_";
    static constexpr const char* LOG_CATEGORY = "SaveManager";

    // Taken from the core when the listener runs.
    SaveGameManager* saveGameManager = nullptr;

    void OnInitialize(Core& core) override;
    void HandleSaveGameMigration();
    // Writes the envelopes of the legacy entry under key into the encrypted store, in the entry's order,
    // and returns their keys (none when the entry is absent, empty or not a JSON object of texts).
    std::vector<std::string> ConvertFromJSONStringDictionary(const std::string& key);

private:
    // Whether the last conversion took every member of the legacy entry.
    bool lastConversionComplete = false;
};
