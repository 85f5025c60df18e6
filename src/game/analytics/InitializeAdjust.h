#pragma once
// Starts the Adjust client once the player has accepted GDPR and disables it on a withdrawal. The app
// token is a setting (12 lower-case letters and digits). Keep it on an object that lives for the run.
#include <string>

#include "engine/core/Component.h"
#include "src/analytics/ConsentGate.h"

class InitializeAdjust : public engine::Component {
    ENGINE_TYPE(InitializeAdjust, engine::Component)

public:
    std::string appToken;

    void Initialize();
    void Reflect(engine::Reflector& r) override;

private:
    void StartClient();

    ConsentGate gate;
    bool following = false;
};
