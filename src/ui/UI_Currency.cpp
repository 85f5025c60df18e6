#include "src/ui/UI_Currency.h"

ENGINE_REGISTER_TYPE(UI_Currency)

engine::Ref<UI_Currency> UI_Currency::i;
