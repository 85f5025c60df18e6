/*
 * Adds the three panel references to the reflected fields, after those of the base class.
 */
#include "src/game/frame/BaseUIController.h"

#include "src/ui/UI_Countdown.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Unlockables.h"

ENGINE_REGISTER_TYPE(BaseUIController)

void BaseUIController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("unlockables", unlockables);
    r.Field("countdown", countdown);
    r.Field("end", end);
}
