#pragma once
// The base of the UI toolkit's components: they live on objects with a RectTransform and hear when its
// size changes or when a CanvasGroup above them changes.
#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

class UIBehaviour : public Component {
    ENGINE_TYPE(UIBehaviour, Component)
public:
    // The object's RectTransform, added when missing.
    RectTransform& GetRectTransform() const;
    bool IsActive() const { return IsActiveAndEnabled(); }

    // Adds the object's RectTransform when it has none; overrides call it first.
    void Awake() override;

    // The object's rect changed size (its own size delta or anchors, or its parent's size).
    virtual void OnRectTransformDimensionsChange() {}
    // A CanvasGroup on this object or above changed its interactable or raycast flags.
    virtual void OnCanvasGroupChanged() {}
};

}  // namespace engine::ui
