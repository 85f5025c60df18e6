/*
 * Passes the initialise and update calls on to the off-screen pointers, after the base class has
 * done its own part. Without a pointer controller only the base work runs.
 */
#include "src/game/frame/UIController.h"

#include "src/ui/UI_ScreenPointerController.h"

ENGINE_REGISTER_TYPE(UIController)

void UIController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("joystick", joystick);
    r.Field("screenPointerController", screenPointerController);
}

void UIController::OnInitialize() {
    Super::OnInitialize();
    if (UI_ScreenPointerController* pointers = screenPointerController.Get()) pointers->Initialize(*this);
}

void UIController::HandleUpdate() {
    Super::HandleUpdate();
    if (UI_ScreenPointerController* pointers = screenPointerController.Get()) pointers->HandleUpdate();
}
