#include "src/game/frame/BaseUIController.h"

ENGINE_REGISTER_TYPE(BaseUIController)
