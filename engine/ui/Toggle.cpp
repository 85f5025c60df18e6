/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks, submits and the setters all
 * go through Set, which stores the value, lets the group switch other members off or hold this one
 * on, then fades the graphic and raises the callback. The group switches members off through the
 * same Set, so the two classes call each other. Toggles join the group's list on enable, or in
 * SetGroup while active, and leave it on disable, destroy or a change of group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Toggle)
ENGINE_REGISTER_TYPE(ToggleGroup)

// ---- Toggle ----

void Toggle::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("isOn", isOn);
    r.Field("toggleTransition", toggleTransition);
    r.Field("graphic", graphic);
    r.Field("group", group);
    r.Field("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) g->RegisterToggle(*this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(*this);
    group = value;
    // An inactive toggle only stores the group here, and OnEnable registers it later. One that
    // joins while on switches the other members off.
    if (value && IsActiveAndEnabled()) {
        value->RegisterToggle(*this);
        if (isOn) value->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn == value) return;
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The value is stored before the group is asked. With A on, turning B on makes the group
        // call Set(false) on A, which finds B on and stays off. Turning B off when no other is on
        // and allowSwitchOff is false puts isOn back to true, and the callback below then reports
        // true.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic.Get();
    if (!g) return;
    g->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

// ---- ToggleGroup ----

void ToggleGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    // OnEnable and SetGroup can both register the same toggle, so a second entry is refused.
    if (std::none_of(toggles.begin(), toggles.end(),
                     [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Copied: a listener may register or unregister toggles.
    std::vector<Ref<Toggle>> all = toggles;
    for (const Ref<Toggle>& t : all) {
        Toggle* other = t.Get();
        // Checked on each pass, since a listener called earlier in the loop may have destroyed a
        // later toggle.
        if (!other || other == &toggle) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) on.push_back(toggle);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, Set would turn the last toggle back on, because it would find no other on in
    // the group.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> all = toggles;
    for (const Ref<Toggle>& t : all) {
        if (Toggle* toggle = t.Get()) {
            if (sendCallback)
                toggle->SetIsOn(false);
            else
                toggle->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, so front() below is a live toggle.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        return;
    }
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace engine::ui
