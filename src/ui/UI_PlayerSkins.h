#pragma once
// The skins screen's rail of ships. For now only whether the player drags it; the rail comes with the
// skins screen.
#include "engine/core/Component.h"

class UI_PlayerSkins : public engine::Component {
    ENGINE_TYPE(UI_PlayerSkins, engine::Component)
public:
    bool dragging = false;

    void StartDragging() { dragging = true; }
    void StopDragging() { dragging = false; }
};
