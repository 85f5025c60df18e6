/*
 * Holds the answers to two consent questions and derives from them the list of questions still
 * open. Setting, creating and loading answers each rebuild that list before raising an event, so
 * listeners find the two in agreement. The save manager, where Initialize registers the service,
 * supplies the stored answers.
 */
#include "src/analytics/UserConsentService.h"

#include <stdexcept>

#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/persistence/SaveDataWrapper.h"

ENGINE_REGISTER_TYPE(UserConsentServiceCreator)

std::shared_ptr<IOrvaneService> UserConsentServiceCreator::CreateService() {
    // Without settings the service is still made; it logs the lack and returns empty consent
    // texts.
    return std::make_shared<UserConsentService>(hasSettings ? std::optional(settings) : std::nullopt);
}

UserConsentService::UserConsentService(std::optional<UserConsentSettings> s) : settings(std::move(s)) {
    if (!settings) DevLog::LogError(LOG_CATEGORY, "Settings are null!");
}

void UserConsentService::Initialize() {
    // Reset before registering, since a reset afterwards would wipe answers already handed over by
    // the save manager.
    userConsentData = UserConsentData{};
    if (Core* core = Core::Instance())
        core->save->RegisterSaveGameHandler(*this);
    else
        DevLog::LogError(LOG_CATEGORY, "Core instance could not be found!");
    RebuildUnsetConsents();
    isInitialized = true;
}

// The callers choose between the two answers with a two-way test, so without this check an unknown
// type would pass as AgeRestricted.
void UserConsentService::CheckType(ConsentTypes type) {
    if (type != ConsentTypes::GDPR && type != ConsentTypes::AgeRestricted)
        throw std::out_of_range("consentType: " + std::to_string(int32_t(type)));
}

ConsentStatus UserConsentService::GetConsentStatus(ConsentTypes type) const {
    CheckType(type);
    return type == ConsentTypes::GDPR ? userConsentData.GdprAccepted : userConsentData.AgeRestrictedAccepted;
}

void UserConsentService::SetConsentStatus(ConsentTypes type, bool accepted) {
    CheckType(type);
    ConsentStatus& slot =
        type == ConsentTypes::GDPR ? userConsentData.GdprAccepted : userConsentData.AgeRestrictedAccepted;
    const ConsentStatus old = slot;
    slot = accepted ? ConsentStatus::Accepted : ConsentStatus::Denied;
    RebuildUnsetConsents();
    // Going from Undefined to Denied raises the event; denying again does not.
    if (slot != old) ConsentChanged.Raise(type);
}

std::string UserConsentService::GetConsentText(ConsentTypes type) const {
    CheckType(type);
    if (!settings) return {};
    return type == ConsentTypes::GDPR ? settings->GdprText : settings->AgeRestrictedText;
}

void UserConsentService::CreateNewSaveData() {
    userConsentData = UserConsentData{};
    RebuildUnsetConsents();
    ConsentLoaded.Raise();
}

void UserConsentService::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    if (!loaded || !loaded->data) {
        CreateNewSaveData();
        return;
    }
    // Parsed into a separate record, so a half-read one never becomes the current answers.
    UserConsentData read;
    if (!UserConsentData::FromJson(*loaded->data, read)) {
        // Asking again is the safe answer to a record nobody can read; start-up goes on.
        DevLog::LogError(LOG_CATEGORY, "The stored consent could not be read; asking again.");
        CreateNewSaveData();
        return;
    }
    userConsentData = read;
    RebuildUnsetConsents();
    ConsentLoaded.Raise();
}

void UserConsentService::ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    if (loaded)
        LoadSaveDataWrapper(loaded);
    else
        CreateNewSaveData();
}

// GetNecessaryConsent returns a reference to the list replaced here, so a loop over it that calls
// SetConsentStatus must work on a copy.
void UserConsentService::RebuildUnsetConsents() {
    std::vector<ConsentTypes> unset;
    if (userConsentData.GdprAccepted == ConsentStatus::Undefined) unset.push_back(ConsentTypes::GDPR);
    if (userConsentData.AgeRestrictedAccepted == ConsentStatus::Undefined)
        unset.push_back(ConsentTypes::AgeRestricted);
    unsetConsents = std::move(unset);
}
