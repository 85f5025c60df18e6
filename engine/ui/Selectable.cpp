/*
 * Combines pointer, selection and interactivity changes into one selection state, shows it as a
 * tint on the target graphic and finds the neighbour for a directional move. The event handlers
 * set the isPointerInside, isPointerDown and hasSelection flags and then re-evaluate:
 * CurrentSelectionState ranks the flags and DoStateTransition starts the colour fade. Selecting
 * goes through the EventSystem, and hasSelection is updated in OnSelect and OnDeselect rather than
 * where the request is made.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Selectable)

void ColorBlock::Reflect(Reflector& r) {
    r.Field("normalColor", normalColor);
    r.Field("highlightedColor", highlightedColor);
    r.Field("pressedColor", pressedColor);
    r.Field("selectedColor", selectedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("colorMultiplier", colorMultiplier);
    r.Field("fadeDuration", fadeDuration);
}

void Navigation::Reflect(Reflector& r) {
    r.Field("mode", mode);
    r.Field("selectOnUp", selectOnUp);
    r.Field("selectOnDown", selectOnDown);
    r.Field("selectOnLeft", selectOnLeft);
    r.Field("selectOnRight", selectOnRight);
}

std::string_view Selectable::StateName(SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return "Normal";
        case SelectionState::Highlighted:
            return "Highlighted";
        case SelectionState::Pressed:
            return "Pressed";
        case SelectionState::Selected:
            return "Selected";
        case SelectionState::Disabled:
            return "Disabled";
    }
    return "Normal";
}

void Selectable::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("interactable", interactable);
    r.Field("transition", transition);
    r.Field("colors", colors);
    r.Field("navigation", navigation);
    r.Field("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
    Super::Awake();
    // A graphic assigned beforehand is kept; otherwise one on the same object is used, if there is
    // one.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    groupsAllowInteraction = CanvasGroup::GroupAllowsInteraction(GetGameObject());
    EventSystem* es = EventSystem::Current();
    // OnDisable cleared the flag, so it is read back from the event system, which may hold this
    // object as selected.
    hasSelection = es && es->CurrentSelectedGameObject() == &GetGameObject();
    isPointerDown = false;
    // Instant, so a control that appears does not fade in from its previous tint.
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    InstantClearState();
}

void Selectable::OnCanvasGroupChanged() {
    bool allowed = CanvasGroup::GroupAllowsInteraction(GetGameObject());
    // Without this check, a group change that makes no difference here would restart the fade.
    if (allowed == groupsAllowInteraction) return;
    groupsAllowInteraction = allowed;
    OnSetProperty();
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable) return;
    // Stored before the selection is dropped, so an OnDeselect that results stops at the
    // IsInteractable test and the fade to the disabled colour below is the one that runs.
    interactable = value;
    if (!interactable) {
        // A control that turns off lets go of the selection, so keys do not reach it.
        EventSystem* es = EventSystem::Current();
        if (es && es->CurrentSelectedGameObject() == &GetGameObject() && !es->AlreadySelecting())
            es->SetSelectedGameObject(nullptr);
    }
    OnSetProperty();
}

bool Selectable::IsInteractable() const {
    // Read live rather than from the last group notification: a control moved under a group that does not
    // allow interaction hears no notification.
    return interactable && CanvasGroup::GroupAllowsInteraction(GetGameObject());
}

// The order is the priority: a control that is not interactable shows Disabled even while held,
// and a selected one under the pointer shows Selected, not Highlighted.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Has no interactable test, unlike EvaluateAndTransitionToSelectionState, because this is the path
// that brings in the Disabled tint.
void Selectable::OnSetProperty() {
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // The callers have stored their flags by now, so an event that arrives while the control is
    // off still counts at the next transition.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::InstantClearState() {
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    // Starts the tween directly, since DoStateTransition does nothing for an object that is
    // inactive in the hierarchy, as it can be when OnDisable runs.
    if (transition == Transition::ColorTint) StartColorTween(Color::White(), true);
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (transition == Transition::ColorTint) StartColorTween(StateColor(state), instant);
}

void Selectable::StartColorTween(Color target, bool instant) {
    Graphic* g = targetGraphic.Get();
    // A control without a graphic still tracks its state, just without a tint.
    if (!g) return;
    g->CrossFadeColor(target, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // Does nothing while the event system reports a selection under way, so a call from inside a
    // selection callback does not nest another.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // With navigation mode None a press still shows as pressed but does not take the selection.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        if (EventSystem* es = eventData.GetEventSystem(); es && !es->AlreadySelecting())
            es->SetSelectedGameObject(&GetGameObject(), &eventData);
    }
    // Set after the selection, whose OnSelect may start a fade to Selected; the evaluation below
    // then replaces it with Pressed.
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // With the flag cleared the next rank shows: Selected if the press took the selection,
    // otherwise Highlighted while the pointer is inside, otherwise Normal.
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // An explicit neighbour may be unset or switched off; the selection then stays where it is.
    if (!target || !target->IsActiveAndEnabled()) return;
    eventData.SetSelectedObject(&target->GetGameObject());
}

namespace {
// The callers use bit 1 for left and right and bit 2 for up and down, so a mode with both bits
// searches in all four directions. Explicit is excluded by name, whatever bits its value has.
bool HasBit(Navigation::Mode mode, int bit) {
    return mode != Navigation::Mode::Explicit && (int(mode) & bit) != 0;
}
}  // namespace

Selectable* Selectable::FindSelectableOnLeft() {
    // An explicit neighbour is returned as set, even when null, with no fallback to a search.
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.Get();
    return HasBit(navigation.mode, 1) ? FindSelectable(Vector3(-1, 0, 0)) : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.Get();
    return HasBit(navigation.mode, 1) ? FindSelectable(Vector3(1, 0, 0)) : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.Get();
    return HasBit(navigation.mode, 2) ? FindSelectable(Vector3(0, 1, 0)) : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.Get();
    return HasBit(navigation.mode, 2) ? FindSelectable(Vector3(0, -1, 0)) : nullptr;
}

namespace {
Vector3 WorldCentre(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre for a rotated rect
    // too.
    return (c[0] + c[2]) * 0.5f;
}
}  // namespace

Selectable* Selectable::FindSelectable(Vector3 direction) {
    Engine* engine = Engine::TryCurrent();
    // A zero direction cannot be normalised and would give no usable score.
    if (!engine || glm::dot(direction, direction) <= 0) return nullptr;
    direction = glm::normalize(direction);
    // Measured from the point of the own rect's edge in that direction, so a wide neighbour beside a
    // narrow control is still found.
    const RectTransform& own = GetRectTransform();
    Rect r = own.GetRect();
    // A 200 by 50 rect centred on 0 gives (100, 0) for a search to the right.
    Vector2 edge = r.Center() + Vector2(direction.x * r.width * 0.5f, direction.y * r.height * 0.5f);
    Vector3 origin = own.GetTransform().TransformPoint(Vector3(edge, 0.0f));
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : engine->FindObjectsOfType<Selectable>()) {
        // Mode None takes a control out of the search as a target as well, not just as a starting
        // point.
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        Vector3 to = WorldCentre(s->GetRectTransform()) - origin;
        // The distance along the direction; zero or less means beside or behind, and skipping
        // those also keeps the division below from a zero length. Searching right, a centre at
        // (100, 0) scores 100 / 10000 = 0.01, while (200, 0) and (100, 100) both score 0.005.
        float along = glm::dot(direction, to);
        if (along <= 0) continue;
        // Nearer and more in line scores higher.
        float score = along / glm::dot(to, to);
        // Strictly greater, so on a tie the first one found is kept.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine::ui
