#pragma once
// A control that raises onClick when a left click or a submit lands on it while it is interactable. The UI
// kit's buttons override OnPointerClick to filter clicks and call Press for the ones they accept.
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_TYPE(Button, Selectable)
public:
    SceneEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A submit key shows the pressed state for one fade, then returns to the current state.
    void OnSubmit(BaseEventData& eventData) override;

    void Reflect(Reflector& r) override;

protected:
    // Raises onClick when active and interactable.
    void Press();

private:
    Routine FinishSubmit(float seconds);
};

}  // namespace engine::ui
