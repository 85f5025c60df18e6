#include "src/ui/UI_ScreenPointerController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "src/ui/UI_ScreenPointer.h"

ENGINE_REGISTER_TYPE(UI_ScreenPointerController)

engine::Ref<UI_ScreenPointerController> UI_ScreenPointerController::instance;

UI_ScreenPointer* UI_ScreenPointerController::ActivateArrow(const engine::Color& color,
                                                            engine::SceneObject& target, bool show) {
    engine::SceneObject* o = engine::CreateObject("ScreenPointer", &GetTransform());
    auto* arrow = o->AddComponent<UI_ScreenPointer>();
    arrow->color = color;
    arrow->target = &target;
    arrow->show = show;
    ++active;
    return arrow;
}

void UI_ScreenPointerController::DeactivateArrow(UI_ScreenPointer* arrow) {
    if (!arrow || arrow->GetGameObject().IsDestroying()) return;
    engine::Destroy(&arrow->GetGameObject());
    --active;
}
