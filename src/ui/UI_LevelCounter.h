#pragma once
// The HUD's level number: the current level's number as the level screen shows it (counted over the worlds
// of the level progression), not the scene's place in the build.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LevelProgression;
class SetTextCore;

class UI_LevelCounter : public engine::Component {
    ENGINE_TYPE(UI_LevelCounter, engine::Component)
public:
    engine::Ref<SetTextCore> text;
    // The progression counted in (the one loaded last when not set).
    engine::Ref<LevelProgression> progression;

    void Reflect(engine::Reflector& r) override;
    void Start() override;

private:
    LevelProgression* Progression() const;
    engine::Routine ShowWhenLoaded();
};
