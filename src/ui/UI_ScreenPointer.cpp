/*
 * Registers the marker and reflects its image and show flag; `target` is assigned in code.
 */
#include "src/ui/UI_ScreenPointer.h"

#include "engine/ui/Image.h"

ENGINE_REGISTER_TYPE(UI_ScreenPointer)

void UI_ScreenPointer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("image", image);
    r.Field("show", show);
}
