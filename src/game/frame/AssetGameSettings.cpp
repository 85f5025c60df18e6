/*
 * Registers the game settings asset type with the engine.
 */
#include "src/game/frame/AssetGameSettings.h"

ENGINE_REGISTER_TYPE(AssetGameSettings)
