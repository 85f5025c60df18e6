#pragma once

#include "engine/anim/Gradient.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "src/uikit/SetTextEvent.h"

// A text setter whose every new text plays a colour gradient over `fadeTime` seconds through
// onColorChange (a pop-up that flashes and fades), optionally hiding the object afterwards.
class TextColorAnimation : public SetTextEvent {
    ENGINE_TYPE(TextColorAnimation, SetTextEvent)

public:
    engine::Gradient colorOverTime;
    float fadeTime = 1;
    bool hideOnAwake = false;
    bool hideWhenDone = false;
    engine::SceneEvent<> whenDone;

    bool IsAnimating() const;

    void SetTextNoFormat(const std::string& text) override;
    void SetColor(engine::Color color) override { onColorChange.Invoke(color); }
    // Stops the gradient and shows fully transparent black.
    void HideNow();
    // With hideOnAwake only hides; otherwise stops the gradient and activates the object.
    void Restart();

    void Awake() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Animate();
    void StopAnimation();

    engine::RoutineHandle animation;
};
