#pragma once

#include <vector>

#include "engine/content/DataAsset.h"

class BaseSaveController;

// The optional save-slot asset of a match scene. For now it only takes the game controller's
// initialisation (counted); the slot files come with the save-slot work.
class SaveSlots : public engine::DataAsset {
    ENGINE_TYPE(SaveSlots, engine::DataAsset)

public:
    // The stores slot entries are read from and written to besides the standard ones (may be none).
    virtual void Initialize(const std::vector<BaseSaveController*>* additionalSaveControllers);

    int InitializeCount() const { return initializeCount; }

private:
    int initializeCount = 0;
};
