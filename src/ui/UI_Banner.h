#pragma once
// The HUD's warning banner for turrets and bosses. For now it counts how often it was asked to show; the
// banner and its animation come with the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_Banner : public engine::Component {
    ENGINE_TYPE(UI_Banner, engine::Component)
public:
    static engine::Ref<UI_Banner> instance;

    void ShowWarningBanner() { ++shown; }
    int Shown() const { return shown; }

    void Awake() override { instance = this; }

private:
    int shown = 0;
};
