#pragma once
// A purchase report and the store receipt it carries. The constructor validates the record and logs the
// first failed check; an invalid record is never sent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/analytics/EventData.h"

struct UnityReceiptData {
    std::string store;
    std::string transactionId;
    std::string payload;
};

class Receipt {
public:
    // Reads the receipt text as a JSON object (member names matched without regard to case). Text that
    // is not JSON throws nlohmann::json::parse_error.
    explicit Receipt(const std::string& receiptText);
    Receipt() = default;
    virtual ~Receipt() = default;

    UnityReceiptData unityReceiptData;
    std::optional<std::string> transactionId;
};

struct GooglePlayReceiptData {
    std::optional<std::string> purchaseData;
    std::optional<std::string> dataSignature;
};

class GooglePlayReceipt : public Receipt {
public:
    explicit GooglePlayReceipt(const std::string& receiptText);
    std::optional<GooglePlayReceiptData> googlePlayReceipt;
};

class IOSAppStoreReceipt : public Receipt {
public:
    explicit IOSAppStoreReceipt(const std::string& receiptText);
    std::optional<std::string> iOSAppStoreReceipt;
};

class PurchaseEventData {
public:
    PurchaseEventData(double price, std::optional<std::string> productId, int32_t quantity,
                      std::optional<std::string> revenueType, std::optional<std::string> currencyCode,
                      const std::optional<std::string>& receiptText, EventData additionalInfo = {});

    bool isValid = false;
    double price = 0;
    std::optional<std::string> productId;
    int32_t quantity = 0;
    std::optional<std::string> revenueType;
    std::optional<std::string> currencyCode;
    EventData additionalInfo;
    std::shared_ptr<Receipt> receipt;

private:
    bool CheckProduct() const;
    bool CheckReceipt() const;
};

// An offer shown to the player: its tier and the whole minutes left (truncated toward zero).
struct OfferEventData {
    OfferEventData(std::string tier, int32_t tierStep, double secondsRemaining)
        : tier(std::move(tier)), tierStep(tierStep), minutesRemaining(int32_t(secondsRemaining / 60.0)) {}
    std::string tier;
    int32_t tierStep;
    int32_t minutesRemaining;
};
