#pragma once
// Starts the Facebook client; the app activation is reported and automatic event logging is on only
// while the player has accepted GDPR, and both follow every change of the answer, including answers
// restored from the save.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "src/analytics/ConsentGate.h"
#include "src/core/BaseOrvaneService.h"

class FacebookConsentHandler {
public:
    static constexpr const char* LOG_CATEGORY = "Facebook";

    void Initialize();

private:
    void UpdateAutoLogging(bool enabled);

    ConsentGate gate;
    bool activated = false;
};

class FacebookService : public BaseOrvaneService<> {
    ENGINE_TYPE(FacebookService, BaseOrvaneService<>)

public:
    static constexpr const char* LOG_CATEGORY = "Facebook";

    std::string ServiceKey() const override { return "Facebook"; }
    void Initialize() override;
    void Disable() override {}
    bool IsInitialized() const override { return isInitialized; }
    ~FacebookService() override;

    // Called at once when already initialised (and not kept); otherwise once initialisation completes.
    void AddInitializedListener(std::function<void()> listener);

private:
    void OnInitComplete();

    std::vector<std::function<void()>> initialized;
    std::unique_ptr<FacebookConsentHandler> consentHandler;
};
