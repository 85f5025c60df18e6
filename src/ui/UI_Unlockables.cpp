#include "src/ui/UI_Unlockables.h"

ENGINE_REGISTER_TYPE(UI_Unlockables)
