/*
 * Translates events and purchases into the client's JSON parameters, and starts or stops the
 * client as consent changes. SetTrackingState drives the life cycle: consent starts the client,
 * and its absence stops it and deletes what is still waiting. Initialize starts the client only if
 * consent came earlier, so the two calls work in either order. SendEvent and SendPurchaseEvent
 * pass through MaySend first and then hand their parameters to RecordEvent.
 */
#include "src/analytics/DeltaDnaAnalyticsPlatform.h"

#include "src/analytics/PurchaseEventData.h"
#include "src/core/DevLog.h"
#include "src/util/StringCaseUtility.h"

namespace {
DeltaDnaClientConfig ConfigOf(const DeltaDnaSettings* settings) {
    if (settings) return DeltaDnaClientConfig::From(*settings);
    DeltaDnaSettings defaults;
    defaults.collectUrl.clear();
    DeltaDnaClientConfig config = DeltaDnaClientConfig::From(defaults);
    config.collectUrl.clear();  // no settings: nothing is sent, whatever is overridden
    return config;
}
}  // namespace

DeltaDnaAnalyticsPlatform::DeltaDnaAnalyticsPlatform(const DeltaDnaSettings* settings)
    : DeltaDnaAnalyticsPlatform(settings, ConfigOf(settings)) {}

DeltaDnaAnalyticsPlatform::DeltaDnaAnalyticsPlatform(const DeltaDnaSettings* settings,
                                                     DeltaDnaClientConfig config)
    : client(std::make_unique<DeltaDnaClient>(std::move(config))) {
    // Stays empty without settings, which is how Initialize later recognizes that none were given.
    if (settings) releaseLogLevel = settings->ReleaseLogLevel();
}

DeltaDnaAnalyticsPlatform::~DeltaDnaAnalyticsPlatform() {
    // Shutdown rather than Stop: the waiting events stay in the outbox for the next run.
    client->Shutdown();
}

void DeltaDnaAnalyticsPlatform::Initialize() {
    if (isInitialized) return;
    if (!releaseLogLevel) {
        DevLog::LogError(LOG_CATEGORY, "No settings available");
        return;
    }
    client->SetLoggingLevel(*releaseLogLevel);
    if (hasConsent) StartClient();
}

// Repeating true does nothing, but repeating false clears the outbox each time. hasConsent starts
// as false, so the first refusal of a run already does this.
void DeltaDnaAnalyticsPlatform::SetTrackingState(bool state) {
    // Without consent no event may wait to be sent, even one left by an earlier run.
    if (!state && !hasConsent) {
        StopClient();
        return;
    }
    if (state == hasConsent) return;
    hasConsent = state;
    if (state)
        StartClient();
    else
        StopClient();
}

void DeltaDnaAnalyticsPlatform::StartClient() {
    if (isInitialized) return;
    // The level is set at every start, so a client started by a later consent logs as configured too.
    if (releaseLogLevel) client->SetLoggingLevel(*releaseLogLevel);
    client->Start();
    isInitialized = true;
}

void DeltaDnaAnalyticsPlatform::StopClient() {
    // A withdrawal deletes what was not delivered, whether or not this run started the client.
    client->Stop();
    isInitialized = false;
}

// Missing consent is refused without a log line; only a client that is not running despite consent
// is worth a warning.
bool DeltaDnaAnalyticsPlatform::MaySend() const {
    if (!hasConsent) return false;
    if (!isInitialized) {
        DevLog::LogWarning(LOG_CATEGORY, "Unable to send event, SDK has not been initialized");
        return false;
    }
    return true;
}

void DeltaDnaAnalyticsPlatform::SendEvent(const std::string& name, const EventData& data) {
    if (!MaySend()) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Keys that format to the same name overwrite each other, and the last entry stays.
    for (const auto& [key, value] : data.Entries())
        params[FormatEventProperty(key)] = EventData::ToJson(value);
    client->RecordEvent(FormatEventName(name), params);
}

void DeltaDnaAnalyticsPlatform::SendPurchaseEvent(const PurchaseEventData& p) {
    if (!MaySend()) return;
    const std::string currency = p.currencyCode.value_or("");
    nlohmann::ordered_json spent;
    // Each inner pair starts with a string, so nlohmann builds an object here and not an array.
    // The amount is in minor units: 4.99 EUR becomes 499.
    spent["realCurrency"] = {{"realCurrencyType", currency},
                             {"realCurrencyAmount", DeltaDnaClient::ConvertCurrency(currency, p.price)}};
    std::string server = "INVALID";
    std::string receipt = "INVALID";
    // A missing receipt casts to null and keeps both INVALID values. A Google receipt without its
    // inner data reports GOOGLE with INVALID, while one lacking only purchaseData sends an empty
    // receipt.
    if (auto* google = dynamic_cast<const GooglePlayReceipt*>(p.receipt.get())) {
        server = "GOOGLE";
        if (google->googlePlayReceipt) receipt = google->googlePlayReceipt->purchaseData.value_or("");
    } else if (auto* apple = dynamic_cast<const IOSAppStoreReceipt*>(p.receipt.get())) {
        server = "APPLE";
        receipt = apple->iOSAppStoreReceipt.value_or("");
    }
    nlohmann::ordered_json params;
    params["transactionName"] = p.productId.value_or("");
    params["transactionType"] = "PURCHASE";
    params["productsReceived"] = nlohmann::ordered_json::object();
    params["productsSpent"] = spent;
    params["transactionID"] = p.receipt && p.receipt->transactionId ? *p.receipt->transactionId : "";
    params["transactionServer"] = server;
    params["transactionReceipt"] = receipt;
    client->RecordEvent("transaction", params);
}

std::string DeltaDnaAnalyticsPlatform::FormatEventName(const std::string& input) const {
    return StringCaseUtility::FirstCharToLower(input);
}
std::string DeltaDnaAnalyticsPlatform::FormatEventProperty(const std::string& input) const {
    return StringCaseUtility::FirstCharToLower(input);
}
std::string DeltaDnaAnalyticsPlatform::FormatPropertyName(const std::string& input) const {
    return StringCaseUtility::FirstCharToLower(input);
}
