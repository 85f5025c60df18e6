#include "src/ui/UI_PlayerSkins.h"

ENGINE_REGISTER_TYPE(UI_PlayerSkins)
