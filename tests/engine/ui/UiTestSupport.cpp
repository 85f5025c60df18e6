/*
 * Registers the two event recorders as engine types.
 */
#include "UiTestSupport.h"

namespace engine::ui::test {

ENGINE_REGISTER_TYPE(EventRecorder)
ENGINE_REGISTER_TYPE(DragRecorder)

}  // namespace engine::ui::test
