#pragma once

#include <optional>

#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"

// Operations on any save handler.
struct SaveDataExtensions {
    // None when the handler is not dirty; otherwise its envelope (its dirty flag is left as it is).
    static std::optional<SaveDataWrapper> GetSaveDataWrapper(ISaveDataHandler& handler) {
        if (!handler.IsDirtySaveData()) return std::nullopt;
        return SaveDataWrapper(handler, false);
    }

    // The stored envelope when there is one, else fresh state.
    static void CreateOrLoadSaveData(ISaveDataHandler& handler,
                                     const std::optional<SaveDataWrapper>& loaded) {
        if (loaded)
            handler.LoadSaveDataWrapper(loaded);
        else
            handler.CreateNewSaveData();
    }
};
