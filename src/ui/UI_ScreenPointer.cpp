#include "src/ui/UI_ScreenPointer.h"

ENGINE_REGISTER_TYPE(UI_ScreenPointer)
