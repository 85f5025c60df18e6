#include "src/ui/UI_EndScreen.h"

ENGINE_REGISTER_TYPE(UI_EndScreen)
