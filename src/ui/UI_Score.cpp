#include "src/ui/UI_Score.h"

ENGINE_REGISTER_TYPE(UI_Score)

engine::Ref<UI_Score> UI_Score::i;
