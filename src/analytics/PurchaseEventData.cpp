/*
 * Builds a purchase record from its parts and the store's receipt text, and decides once, in the
 * constructor, whether it is valid. The receipt is JSON whose payload is, for Google Play, a
 * second JSON text holding the purchase data and its signature. Product checks run before receipt
 * checks, and the first failed check ends the validation.
 */
#include "src/analytics/PurchaseEventData.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "src/core/DevLog.h"
#include "src/util/Format.h"

namespace {
constexpr const char* CATEGORY = "Analytics";

// Finds a member whatever the case of its name. nlohmann::json keeps its keys sorted, so if both
// "Store" and "store" exist the capitalised one is met first and wins.
std::optional<std::string> MemberNoCase(const nlohmann::json& j, const std::string& name) {
    if (!j.is_object()) return std::nullopt;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() != name.size()) continue;
        bool same = true;
        // The casts to unsigned char matter: tolower is undefined for negative char values, which
        // bytes outside ASCII can be.
        for (size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower((unsigned char)key[i]) == std::tolower((unsigned char)name[i]);
        if (!same) continue;
        // Strings come back without quotes and null counts as absent; any other value comes back
        // as its JSON text, so the number 12 gives "12" and a nested object stays parseable.
        if (it->is_string()) return it->get<std::string>();
        if (it->is_null()) return std::nullopt;
        return it->dump();
    }
    return std::nullopt;
}

bool NullOrWhiteSpace(const std::optional<std::string>& s) {
    if (!s) return true;
    for (unsigned char c : *s)
        if (!std::isspace(c)) return false;
    return true;
}

// Returns false so that a check can log its reason and fail in one return statement.
bool Fail(const std::string& reason, const std::string& expected, const std::optional<std::string>& got) {
    DevLog::LogError(CATEGORY, "Purchase event data not valid: " + reason + " (expected: " + expected +
                                   ", got: " + (got ? *got : std::string("'null'")) + ")");
    return false;
}

bool NotBlank(const std::optional<std::string>& s, const std::string& reason) {
    return NullOrWhiteSpace(s) ? Fail(reason, "Not null or whitespace", s) : true;
}
}  // namespace

Receipt::Receipt(const std::string& receiptText) {
    // Malformed text throws here, and the exception also leaves PurchaseEventData's constructor,
    // so no purchase object comes into being.
    const nlohmann::json j = nlohmann::json::parse(receiptText);
    unityReceiptData.store = MemberNoCase(j, "store").value_or("");
    unityReceiptData.transactionId = MemberNoCase(j, "transactionId").value_or("");
    unityReceiptData.payload = MemberNoCase(j, "payload").value_or("");
    // Assigned only when the member is present and not null, which keeps a missing ID apart from
    // an empty one.
    if (MemberNoCase(j, "transactionId")) transactionId = unityReceiptData.transactionId;
}

GooglePlayReceipt::GooglePlayReceipt(const std::string& receiptText) : Receipt(receiptText) {
    // Without a usable payload googlePlayReceipt stays unset, and CheckReceipt later rejects the
    // purchase.
    if (unityReceiptData.payload.empty()) return;
    // The false argument turns exceptions off: a bad payload gives a discarded value, unlike the
    // outer receipt, whose parse throws.
    const nlohmann::json p = nlohmann::json::parse(unityReceiptData.payload, nullptr, false);
    if (p.is_discarded() || !p.is_object()) return;
    googlePlayReceipt = GooglePlayReceiptData{MemberNoCase(p, "json"), MemberNoCase(p, "signature")};
}

IOSAppStoreReceipt::IOSAppStoreReceipt(const std::string& receiptText) : Receipt(receiptText) {
    iOSAppStoreReceipt = unityReceiptData.payload;
}

PurchaseEventData::PurchaseEventData(double price, std::optional<std::string> productId, int32_t quantity,
                                     std::optional<std::string> revenueType,
                                     std::optional<std::string> currencyCode,
                                     const std::optional<std::string>& receiptText, EventData additionalInfo)
    : price(price),
      productId(std::move(productId)),
      quantity(quantity),
      revenueType(std::move(revenueType)),
      currencyCode(std::move(currencyCode)),
      additionalInfo(std::move(additionalInfo)) {
    if (receiptText && !receiptText->empty()) receipt = std::make_shared<GooglePlayReceipt>(*receiptText);
    // Runs last because CheckReceipt needs the receipt set above. In this body productId,
    // revenueType and currencyCode name the moved-from parameters; the checks read the members
    // because they are separate methods.
    isValid = CheckProduct() && CheckReceipt();
}

bool PurchaseEventData::CheckProduct() const {
    // Written as a negation so that NaN, for which every comparison is false, is rejected too; a
    // price of 0 passes.
    if (!(price >= 0)) return Fail("Invalid price", ">= 0", ToInvariantString(price));
    // The blank check must come before the length check, which dereferences the optional. Length
    // is counted in bytes: 100 passes and 101 fails.
    if (!NotBlank(productId, "Invalid product ID")) return false;
    if (productId->size() > 100)
        return Fail("Invalid product ID", "length <= 100", std::to_string(productId->size()));
    if (quantity <= 0) return Fail("Invalid quantity", "> 0", std::to_string(quantity));
    if (!NotBlank(revenueType, "Invalid revenue type")) return false;
    if (revenueType->size() > 100)
        return Fail("Invalid revenue type", "length <= 100", std::to_string(revenueType->size()));
    if (!NotBlank(currencyCode, "Invalid currency code")) return false;
    const std::string& code = *currencyCode;
    // "EUR" passes, while "eur" and "EURO" fail. The plain range test does not depend on the
    // locale.
    const bool threeCapitals = code.size() == 3 && std::all_of(code.begin(), code.end(),
                                                               [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!threeCapitals)
        return Fail("Invalid currency code", "Three uppercase letters (e.g. \"EUR\")", currencyCode);
    return true;
}

bool PurchaseEventData::CheckReceipt() const {
    if (!receipt) return Fail("Invalid receipt", "Not null", std::string("null"));
    if (!NotBlank(receipt->transactionId, "Invalid transaction ID")) return false;
    // The concrete receipt type decides which proof is required: the App Store receipt text, or
    // both the Google Play purchase data and its signature.
    if (auto* ios = dynamic_cast<const IOSAppStoreReceipt*>(receipt.get()))
        return NotBlank(ios->iOSAppStoreReceipt, "Invalid iOS App Store Receipt");
    if (auto* google = dynamic_cast<const GooglePlayReceipt*>(receipt.get())) {
        // Unset when the payload was empty or not a JSON object; testing it first keeps the
        // dereferences below valid.
        if (!google->googlePlayReceipt)
            return Fail("Invalid Google Play Receipt", "Receipt Data", std::string("null"));
        return NotBlank(google->googlePlayReceipt->purchaseData, "Invalid Google Play Receipt") &&
               NotBlank(google->googlePlayReceipt->dataSignature, "Invalid Google Play Receipt");
    }
    // A receipt of neither kind is rejected without a log entry.
    return false;
}
