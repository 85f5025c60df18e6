/*
 * Registers the SpriteLayerMeshRenderer component type; its code is all in the header.
 */
#include "src/effects/SpriteLayerMeshRenderer.h"

ENGINE_REGISTER_TYPE(SpriteLayerMeshRenderer)
