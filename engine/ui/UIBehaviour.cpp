#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The game has a UIBehaviour base of its own; this one is named by its namespace in content.
ENGINE_REGISTER_TYPE_NAMED(UIBehaviour, "ui::UIBehaviour", 0)

void UIBehaviour::Awake() {
    RectTransform::Ensure(GetGameObject());
}

RectTransform& UIBehaviour::GetRectTransform() const {
    return RectTransform::Ensure(GetGameObject());
}

}  // namespace engine::ui
