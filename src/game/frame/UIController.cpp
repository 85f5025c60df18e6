#include "src/game/frame/UIController.h"

ENGINE_REGISTER_TYPE(UIController)
