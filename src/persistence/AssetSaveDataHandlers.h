#pragma once

#include "engine/core/Event.h"
#include "src/core/CoreInitializedEventListener.h"
#include "src/persistence/AssetSaveHandler.h"

// A start-up listener that registers a designer-chosen list of handler assets with the save manager, and
// tells them to drop their state when the framework shuts down.
class AssetSaveDataHandlers : public CoreInitializedEventListenerOf<AssetSaveHandler<>> {
    ENGINE_TYPE(AssetSaveDataHandlers, CoreInitializedEventListenerOf<AssetSaveHandler<>>)

public:
    void OnInitialize(Core& core) override;
    void OnCoreShutdown();

private:
    engine::ListenerId shutdownListener = 0;
};
