#include "src/ui/WaveIndicatorUI.h"

ENGINE_REGISTER_TYPE(WaveIndicatorUI)

engine::Ref<WaveIndicatorUI> WaveIndicatorUI::instance;
