#include "src/game/frame/CameraController.h"

ENGINE_REGISTER_TYPE(CameraController)
