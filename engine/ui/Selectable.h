#pragma once
// The base of controls: interactable or not (also through CanvasGroups above), and a visual state (normal,
// highlighted, pressed, selected, disabled) from pointer hover, press and selection. A change of state
// calls DoStateTransition, which in colour-tint mode fades the target graphic to the state's colour;
// controls of the UI kit override it to add their own reactions.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    void Reflect(Reflector& r);
};

class Selectable;

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    void Reflect(Reflector& r);
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
    ENGINE_TYPE(Selectable, UIBehaviour)
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    // "Normal", "Highlighted", "Pressed", "Selected", "Disabled".
    static std::string_view StateName(SelectionState state);

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Navigation navigation;
    // Found on the object at Awake when unset.
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable and allowed by every CanvasGroup above.
    virtual bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return isPointerInside; }
    bool IsPointerDown() const { return isPointerDown; }
    bool HasSelection() const { return hasSelection; }

    // Makes this the event system's selection.
    void Select();

    // Neighbours for keyboard navigation (explicit links, or the nearest control in the direction).
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();
    Selectable* FindSelectable(Vector3 direction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;

protected:
    // Shows a state; `instant` skips the fade. Overrides should end by calling this base version.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void InstantClearState();
    void EvaluateAndTransitionToSelectionState();
    void OnSetProperty();
    Color StateColor(SelectionState state) const;

private:
    void StartColorTween(Color target, bool instant);
    void Navigate(AxisEventData& eventData, Selectable* target);

    bool interactable = true;
    bool groupsAllowInteraction = true;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
};

}  // namespace engine::ui
