#pragma once

#include "engine/core/Component.h"

// Marks an object that belongs in development builds only; says so in the log when it is created.
class DebugOnly : public engine::Component {
    ENGINE_TYPE(DebugOnly, engine::Component)

public:
    void Awake() override;
};
