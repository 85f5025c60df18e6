/*
 * Registers LayoutElement and exposes its fields to reflection. The layout getters return those
 * fields unchanged, so a negative value reaches the reader as it is.
 */
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(LayoutElement)

void LayoutElement::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("ignoreLayout", ignoreLayout);
    r.Field("minWidth", minWidth);
    r.Field("minHeight", minHeight);
    r.Field("preferredWidth", preferredWidth);
    r.Field("preferredHeight", preferredHeight);
    r.Field("flexibleWidth", flexibleWidth);
    r.Field("flexibleHeight", flexibleHeight);
    r.Field("layoutPriority", layoutPriority);
}

}  // namespace engine::ui
