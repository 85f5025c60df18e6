#include "src/persistence/CoreSaveUpgrade_4_0_0.h"

#include "src/core/Core.h"
#include "src/persistence/JSONStorage.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SaveLog.h"

ENGINE_REGISTER_TYPE(CoreSaveUpgrade_4_0_0)

void CoreSaveUpgrade_4_0_0::OnInitialize(Core& core) {
    saveGameManager = dynamic_cast<SaveGameManager*>(core.save.get());
    if (!saveGameManager) {
        SaveLog::Warning(LOG_CATEGORY,
                         "The save upgrade needs the encrypted save manager; nothing converted");
        return;
    }
    HandleSaveGameMigration();
}

void CoreSaveUpgrade_4_0_0::HandleSaveGameMigration() {
    if (!saveGameManager) return;
    SaveGameManager& manager = *saveGameManager;
    manager.CreateOrLoadSaveData(true);
    if (manager.GetCoreVersion() > 0) return;
    const std::vector<std::string> converted = ConvertFromJSONStringDictionary(LEGACY_KEY);
    // Handlers loaded before the conversion take the converted envelopes now, so their next save writes
    // the converted state rather than the fresh state they started with.
    for (const std::string& key : converted)
        if (ISaveDataHandler* handler = manager.FindHandler(key)) manager.LoadHandler(*handler, key);
    const bool saved = manager.SaveGame();
    if (converted.empty()) return;
    // The legacy entry goes only once all of its data is safely in the persisted store; otherwise it stays
    // for support to recover.
    if (saved && lastConversionComplete) {
        engine::PlayerPreferences& prefs = manager.Preferences();
        prefs.DeleteKey(LEGACY_KEY);
        prefs.Save();
    } else {
        SaveLog::Error(LOG_CATEGORY,
                       saved ? "Some legacy save entries could not be converted; the legacy entry is kept"
                             : "The converted save could not be written; the legacy entry is kept");
    }
}

std::vector<std::string> CoreSaveUpgrade_4_0_0::ConvertFromJSONStringDictionary(const std::string& key) {
    std::vector<std::string> keys;
    lastConversionComplete = false;
    if (!saveGameManager) return keys;
    engine::PlayerPreferences& prefs = saveGameManager->Preferences();
    const std::string text = prefs.GetString(key, "");
    if (text.empty()) return keys;
    // A legacy entry that does not parse is logged (category "SaveGame") and kept as it is.
    std::optional<JSONStorage::StringMap> oldStyle = JSONStorage::DeserializeStringDictionary(text);
    if (!oldStyle) return keys;
    const JSONStorage::WrapperMap wrappers = JSONStorage::ConvertToWrapperDictionary(*oldStyle);
    for (const auto& [name, wrapper] : wrappers)
        if (saveGameManager->secure.SetObject(name, wrapper)) keys.push_back(name);
    lastConversionComplete = keys.size() == oldStyle->Count();
    return keys;
}
