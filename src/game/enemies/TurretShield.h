#pragma once
// The shield over a hidden or rising turret: shots that reach it end on it.
#include "engine/core/Component.h"

class TurretShield : public engine::Component {
    ENGINE_TYPE(TurretShield, engine::Component)
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
