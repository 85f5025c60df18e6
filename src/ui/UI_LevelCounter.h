#pragma once
// The HUD's level number: the build index of the scene it is in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SetTextCore;

class UI_LevelCounter : public engine::Component {
    ENGINE_TYPE(UI_LevelCounter, engine::Component)
public:
    engine::Ref<SetTextCore> text;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
};
