#pragma once
// Walks the loaded scenes into a RenderList for one camera: the camera itself, the first directional light
// (a default one when the scenes have none), and every active mesh renderer, line renderer and particle
// system on a layer the camera draws. The UI canvas is not part of this walk; its draw items go into
// `list.ui` separately.
#include "engine/render/RenderList.h"

namespace engine {

class Camera;

// Replaces the 3D part of `list` (camera, light, meshes, lines, particles) and leaves `list.ui` alone.
// With no camera given, the main camera is used; with none at all, only the clear colour is set and nothing
// 3D is drawn. Returns the camera used.
const Camera* CollectRenderList(RenderList& list, const Camera* camera = nullptr);

}  // namespace engine
