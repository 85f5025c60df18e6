#pragma once
// The focus overlay with a round window: the rectangle is `radius` wide and high.
#include "src/ui/TutorialFocus.h"

class TutorialFocusCircle : public TutorialFocus {
    ENGINE_TYPE(TutorialFocusCircle, TutorialFocus)
public:
    float radius = 0;

    void SetSize(float value);
    void UpdateSize() override;
    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};
