#include "src/persistence/UnreadableSaveData.h"

#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SaveLog.h"

bool KeepUnreadableSaveData(const std::string& key, const SaveDataWrapper& loaded) {
    // The store the data came from; a handler given data directly falls back to the running framework's.
    SecureStorage* store = nullptr;
    if (SaveGameManager* manager = SaveGameManager::Loading())
        store = &manager->secure;
    else if (Core* core = Core::Instance())
        store = dynamic_cast<SecureStorage*>(&core->save->Secure());
    const std::string side = key + "_unreadable";
    if (!store || !store->IsInitialized() || !store->SetObject(side, loaded)) {
        SaveLog::Error(key, "The unreadable save data could not be kept aside");
        return false;
    }
    SaveLog::Error(key, "The unreadable save data was kept under '" + side + "'");
    return true;
}
