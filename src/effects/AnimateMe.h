#pragma once
// Drives its object's clip player from events and buttons: RestartAnimation shows the object and rewinds
// the clip, Play plays a named clip. With `hideOnDisable`, switching the component off hides the object
// at the end of the frame, as HideMe does.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimateMe : public engine::Component {
    ENGINE_TYPE(AnimateMe, engine::Component)
public:
    bool hideOnDisable = true;
    // The clip player on its own object when not set.
    engine::Ref<engine::Animation> animate;

    void RestartAnimation();
    void Play(std::string animName);
    void Hide();

    void Awake() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine HideAtEndOfFrame();
};
