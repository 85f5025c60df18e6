/*
 * Hands the set assets of the list to the save manager at start-up and shuts them down with the
 * core, holding one shutdown listener in between.
 */
#include "src/persistence/AssetSaveDataHandlers.h"

#include "src/core/Core.h"

ENGINE_REGISTER_TYPE(AssetSaveDataHandlers)

void AssetSaveDataHandlers::OnInitialize(Core& core) {
    const auto assets = objects;
    for (const auto& asset : assets)
        if (AssetSaveHandler<>* handler = asset.Get()) core.save->RegisterSaveGameHandler(*handler);
    // A repeated OnInitialize keeps the listener it already has.
    if (!shutdownListener) shutdownListener = Core::OnShutdown.Add(this, [this] { OnCoreShutdown(); });
}

void AssetSaveDataHandlers::OnCoreShutdown() {
    const auto assets = objects;
    for (const auto& asset : assets)
        if (AssetSaveHandler<>* handler = asset.Get()) handler->Shutdown();
    if (shutdownListener) Core::OnShutdown.Remove(shutdownListener);
    shutdownListener = 0;
}
