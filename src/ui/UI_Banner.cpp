#include "src/ui/UI_Banner.h"

ENGINE_REGISTER_TYPE(UI_Banner)

engine::Ref<UI_Banner> UI_Banner::instance;
