#include "src/ui/UI_Health.h"

ENGINE_REGISTER_TYPE(UI_Health)

engine::Ref<UI_Health> UI_Health::instance;
