#pragma once

#include "src/game/frame/GameBehaviour.h"

// The match camera's controller. For now it is only initialised with the match; the follow rig and the
// win flight come with the camera work.
class CameraController : public GameBehaviour {
    ENGINE_TYPE(CameraController, GameBehaviour)
};
