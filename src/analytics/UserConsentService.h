#pragma once
// The player's answers to the consent questions: kept with the save system, and every change announced
// through ConsentChanged. Analytics and the attribution clients follow it. Main thread only; adding and
// removing listeners is safe from any thread.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/analytics/Consent.h"
#include "src/core/IOrvaneService.h"
#include "src/core/ServiceCreator.h"
#include "src/persistence/ISaveDataHandler.h"

class UserConsentService : public IOrvaneService, public ISaveDataHandler {
public:
    static constexpr const char* LOG_CATEGORY = "UserConsent";
    static constexpr const char* SAVE_KEY = "UserConsent";

    // Raised with the type whose stored answer changed.
    engine::Event<ConsentTypes> ConsentChanged;
    // Raised after the stored answers were handed over by the save system (or fresh ones made). Loading
    // raises no ConsentChanged; clients that must act on restored answers listen here.
    engine::Event<> ConsentLoaded;

    explicit UserConsentService(std::optional<UserConsentSettings> settings);

    bool IsInitialized() const override { return isInitialized; }
    void Initialize() override;
    void Disable() override { isInitialized = false; }

    ConsentStatus GdprAccepted() const { return userConsentData.GdprAccepted; }
    ConsentStatus AgeRestrictedAccepted() const { return userConsentData.AgeRestrictedAccepted; }
    // Types other than the two throw std::out_of_range naming "consentType".
    ConsentStatus GetConsentStatus(ConsentTypes type) const;
    void SetConsentStatus(ConsentTypes type, bool accepted);
    // Empty without settings.
    std::string GetConsentText(ConsentTypes type) const;
    // The questions still unanswered, in type order.
    const std::vector<ConsentTypes>& GetNecessaryConsent() const { return unsetConsents; }

    // ---- save handler: key "UserConsent", version 1, always dirty ----
    std::string SaveDataKey() const override { return SAVE_KEY; }
    int32_t SaveDataVersion() const override { return 1; }
    bool IsDirtySaveData() const override { return true; }
    void SetIsDirtySaveData(bool) override {}
    void CreateNewSaveData() override;
    std::optional<std::string> GetSaveData() override { return userConsentData.ToJson(); }
    // A record that cannot be read gives a fresh one (the questions are asked again) and is logged.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

private:
    static void CheckType(ConsentTypes type);
    void RebuildUnsetConsents();

    UserConsentData userConsentData;
    std::vector<ConsentTypes> unsetConsents;
    std::optional<UserConsentSettings> settings;
    bool isInitialized = false;
};

// The root asset's entry for the consent service: makes one from its designer-set texts.
class UserConsentServiceCreator : public ServiceCreator {
    ENGINE_TYPE(UserConsentServiceCreator, ServiceCreator)

public:
    UserConsentSettings settings;
    // False models an asset whose settings were never set.
    bool hasSettings = true;

    std::shared_ptr<IOrvaneService> CreateService() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("settings", settings);
        r.Field("hasSettings", hasSettings);
    }
};
