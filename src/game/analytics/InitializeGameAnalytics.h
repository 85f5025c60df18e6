#pragma once
// Starts the GameAnalytics client once the player has accepted GDPR, and switches its sending off and on
// as the answer changes. Bound in the scene; keep it on an object that lives for the run (the Core object).
#include "engine/core/Component.h"
#include "src/analytics/ConsentGate.h"

class InitializeGameAnalytics : public engine::Component {
    ENGINE_TYPE(InitializeGameAnalytics, engine::Component)

public:
    void Initialize();
    void Reflect(engine::Reflector& r) override;

private:
    ConsentGate gate;
    bool following = false;
};
