/*
 * Registers the art settings asset type with the engine.
 */
#include "src/game/frame/AssetArtSettings.h"

ENGINE_REGISTER_TYPE(AssetArtSettings)
