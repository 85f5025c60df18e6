#pragma once
// An on/off control: a click or submit flips it while it is interactable, its graphic (the check mark)
// fades in while on, and onValueChanged reports the new value. In a ToggleGroup at most one is on; a group
// that does not allow switching off keeps one on, so clicking the on toggle leaves it on.
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_TYPE(Toggle, Selectable)
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown while on.
    Ref<Graphic> graphic;
    SceneEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group.Get(); }
    // Leaves the old group and joins the new one (null for none).
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    // Shows the check mark for the value set since it was enabled.
    void Start() override { PlayEffect(true); }
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Flips the value when active and interactable.
    void InternalToggle();

private:
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    bool isOn = false;
    Ref<ToggleGroup> group;
};

class ToggleGroup : public UIBehaviour {
    ENGINE_TYPE(ToggleGroup, UIBehaviour)
public:
    bool allowSwitchOff = false;

    // Turns the others off (their onValueChanged raised when sendCallback).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    // Ignores allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff, turns the first toggle on when none is; of several that are on keeps the
    // first.
    void EnsureValidState();

    void Reflect(Reflector& r) override;
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine::ui
