/*
 * Brings up the Facebook client, then hands consent to a handler that switches automatic event
 * logging with the player's answer. Completion runs in a fixed order: the service is marked
 * initialised, the consent handler starts, and then the waiting listeners are called.
 */
#include "src/analytics/FacebookService.h"

#include "src/analytics/FacebookClient.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(FacebookService)

FacebookService::~FacebookService() = default;

void FacebookService::Initialize() {
    // The client's flag outlives a single service, so a later service skips Init but still needs
    // its own consent handler.
    if (FacebookClient::IsInitialized())
        OnInitComplete();
    else
        FacebookClient::Init([this] { OnInitComplete(); });
}

void FacebookService::OnInitComplete() {
    DevLog::Log(LOG_CATEGORY, "Facebook Initialized");
    isInitialized = true;
    consentHandler = std::make_unique<FacebookConsentHandler>();
    consentHandler->Initialize();
    // The list is moved out before the calls, so a listener may safely call
    // AddInitializedListener: isInitialized is already true, and the new one runs at once without
    // touching the list being walked.
    auto listeners = std::move(initialized);
    initialized.clear();
    for (auto& listener : listeners)
        listener();
}

void FacebookService::AddInitializedListener(std::function<void()> listener) {
    if (isInitialized) {
        listener();
        return;
    }
    initialized.push_back(std::move(listener));
}

void FacebookConsentHandler::Initialize() {
    auto service = ConsentGate::FindService();
    if (!service) return;
    // Automatic events are off before the gate is followed, so an accepted answer can only turn
    // them on afterwards.
    if (service->IsInitialized()) UpdateAutoLogging(false);
    // The activation and automatic events wait for an accepted answer, also one restored from the save;
    // a withdrawal switches automatic events off again.
    gate.Follow(
        service,
        [this] {
            DevLog::Log(LOG_CATEGORY, "Consent Changed: GDPR");
            UpdateAutoLogging(true);
            // Accepting, withdrawing and accepting again switches logging each time but reports
            // the activation once per handler.
            if (!activated) {
                activated = true;
                FacebookClient::ActivateApp();
            }
        },
        [this] {
            DevLog::Log(LOG_CATEGORY, "Consent Changed: GDPR");
            UpdateAutoLogging(false);
        });
}

void FacebookConsentHandler::UpdateAutoLogging(bool enabled) {
    DevLog::Log(LOG_CATEGORY, std::string("Enabling AutoLogAppEvents: ") + (enabled ? "True" : "False"));
    FacebookClient::SetAutoLogAppEventsEnabled(enabled);
}
