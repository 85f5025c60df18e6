/*
 * Keeps a map of texts in memory and persists it as one encoded blob in a preference store.
 * Initialize loads the keys and calls Load, which fills the map; the entry operations work on that
 * map and set hasChanged, and Save writes the blob and clears the flag. The optional data doubles
 * as the open state: while it is empty, entry operations throw. Reading goes through the current
 * slot key, while writing goes to the plain key and sets the slot indicator to 0, so the next Load
 * finds what was written.
 */
#include "src/persistence/SecureStorage.h"

#include <charconv>
#include <stdexcept>

namespace {

// Empty text counts as blank too, as find_first_not_of finds nothing in it.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// A decimal 32-bit integer with optional surrounding white space and sign, as the platform's integer
// parser reads it.
std::optional<int32_t> ParseInt(std::string_view text) {
    const size_t b = text.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string_view::npos) return std::nullopt;
    // For " 42 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    text = text.substr(b, text.find_last_not_of(" \t\r\n\v\f") - b + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars accepts a minus sign itself, so without this digit test "--5" would pass as a
    // number.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int64_t magnitude = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Refuses trailing characters, as in "12a", and digits too large for 64 bits.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    // The magnitude is held in 64 bits because that of INT32_MIN, 2147483648, does not fit in 32
    // before the sign is applied.
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Numbered side entries beyond the first are kept for distinct blobs only; past this many the last one
// is reused.
constexpr int MAX_CORRUPT_COPIES = 32;

}  // namespace

engine::PlayerPreferences& SecureStorage::Prefs() const {
    return preferences ? *preferences : engine::PlayerPreferences::Shared();
}

bool SecureStorage::AreKeysSet() const {
    return !IsBlank(key1) && !IsBlank(key2);
}

std::string SecureStorage::PreferenceKey() {
    return GetCurrentSlotKey(preferenceKey);
}

// Null can mean that encryption is off or that no key is usable. Callers tell the two apart by
// testing encrypted as well.
const AesCipher* SecureStorage::ActiveCipher() const {
    return encrypted && keystore ? keystore->Cipher() : nullptr;
}

SecureStorage::Map& SecureStorage::OpenData() {
    if (!data) throw std::logic_error("SecureStorage is not open");
    return *data;
}

void SecureStorage::Initialize() {
    // Closed first, so that an exception below leaves no map from an earlier opening.
    data.reset();
    keystore.reset();
    if (encrypted) {
        keystore.emplace();
        if (!AreKeysSet()) throw std::runtime_error(KEYS_REQUIRED_MESSAGE);
        // A failed key load does not stop the opening: Load then sets an existing blob aside and
        // opens empty, and Save refuses to write.
        if (!keystore->LoadData(key1, key2)) SaveLog::Warning(LOG_CATEGORY, "Could not load data");
    }
    Load();
}

std::optional<SecureStorage::Map> SecureStorage::DeserializeData(std::string_view text, bool compressed,
                                                                 const AesCipher* encryption,
                                                                 std::string* error) {
    // Empty text is not a decoding failure, so error stays untouched.
    if (text.empty()) return std::nullopt;
    return SerializationUtility::TryDeserializeFromBase64<Map>(text, compressed, encryption != nullptr,
                                                               encryption, error);
}

void SecureStorage::Load() {
    data.reset();
    const std::string key = PreferenceKey();
    const std::string text = Prefs().GetString(key, "");
    // No stored text means a new store, which opens empty without an error.
    if (text.empty()) {
        data.emplace();
        return;
    }
    std::string reason;
    // Tested before decoding, because DeserializeData takes a null cipher to mean an unencrypted
    // blob and would try to read the encrypted one that way.
    if (encrypted && !ActiveCipher()) {
        reason = "the encryption key could not be loaded";
    } else if (auto map = DeserializeData(text, compressed, ActiveCipher(), &reason)) {
        data = std::move(*map);
        return;
    }
    data.emplace();
    KeepUndecodable(key, text, reason);
}

void SecureStorage::KeepUndecodable(const std::string& key, const std::string& text,
                                    const std::string& reason) {
    const std::string base = key + std::string(CORRUPT_SUFFIX);
    std::string side = base;
    // Takes the first side entry that is free or already holds this text, so loading the same bad
    // blob again adds no copy. For "_secured_" the names run "_secured__corrupt",
    // "_secured__corrupt_2" and so on; if all are taken by other blobs, the loop ends on number 32
    // and that one is overwritten.
    for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
        side = n == 1 ? base : base + "_" + std::to_string(n);
        if (!Prefs().HasKey(side) || Prefs().GetString(side, "") == text) break;
    }
    Prefs().SetString(side, text);
    const bool flushed = Prefs().Save();
    SaveLog::Error(LOG_CATEGORY, "DeserializeData error: " + reason + ". The stored save under '" + key +
                                     "' was kept under '" + side + "'" +
                                     (flushed ? "" : " (the preference store could not be written yet)") +
                                     "; the store opens empty");
}

bool SecureStorage::Save(bool useBackup) {
    (void)useBackup;
    if (!data) {
        if (hasChanged) SaveLog::Error(LOG_CATEGORY, "Save called on a closed store");
        return false;
    }
    // False therefore also means that there was nothing to write, not just that a write failed.
    if (!hasChanged) return false;
    if (encrypted && !ActiveCipher()) {
        SaveLog::Error(LOG_CATEGORY,
                       "Save refused: the encryption key could not be loaded, and the store is never written "
                       "unencrypted");
        return false;
    }
    const std::string text = SerializationUtility::ToStringBase64(
        SerializationUtility::SerializeToByteArray(*data, compressed, ActiveCipher()));
    // A blank text must not replace the stored blob: Load would take an empty one for a new store.
    if (IsBlank(text)) {
        SaveLog::Error(LOG_CATEGORY, "Save skipped due to previous error");
        return false;
    }
    // The blob and the slot reset go out in one flush of the preference store.
    Prefs().SetString(GetNextSlotKey(preferenceKey), text);
    // The blob went to the plain key. If the indicator still said 2, Load would look under the key
    // ending in "_2" and miss it.
    Prefs().SetInt(preferenceKey + std::string(SLOT_KEY), 0);
    if (!Prefs().Save()) {
        SaveLog::Error(LOG_CATEGORY, "The preference store could not be written; the save stays pending");
        return false;
    }
    // Cleared after the flush has succeeded, so a failed write is tried again by the next Save.
    hasChanged = false;
    return true;
}

// The slot indicator and any side entries with undecodable blobs stay. Clearing the flag keeps a
// later Save from writing the emptied map back.
void SecureStorage::ClearSave() {
    Prefs().DeleteKey(PreferenceKey());
    if (data) {
        data->Clear();
        hasChanged = false;
    }
}

int32_t SecureStorage::GetInt(const std::string& key, int32_t defaultValue) {
    const std::string* text = OpenData().Find(key);
    if (!text) return defaultValue;
    // Text that is not a 32-bit integer gives the default, just as a missing key does.
    return ParseInt(*text).value_or(defaultValue);
}

std::string SecureStorage::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* text = OpenData().Find(key);
    return text ? *text : defaultValue;
}

bool SecureStorage::HasKey(const std::string& key) {
    return OpenData().ContainsKey(key);
}

void SecureStorage::SetInt(const std::string& key, int32_t value) {
    // Numbers are stored as decimal text, so GetString can read them too.
    SetString(key, std::to_string(value));
}

void SecureStorage::SetString(const std::string& key, const std::string& value) {
    OpenData().Set(key, value);
    hasChanged = true;
}

bool SecureStorage::DeleteKey(const std::string& key) {
    // A missing key leaves the store unchanged, so it causes no write.
    if (!OpenData().Remove(key)) return false;
    hasChanged = true;
    return true;
}

int32_t SecureStorage::GetCurrentSlot(const std::string& saveKey) {
    return Prefs().GetInt(saveKey + std::string(SLOT_KEY), 0);
}

bool SecureStorage::SetCurrentSlot(const std::string& saveKey, int32_t slot) {
    Prefs().SetInt(saveKey + std::string(SLOT_KEY), slot);
    return Prefs().Save();
}

std::string SecureStorage::GetCurrentSlotKey(const std::string& key) {
    const int32_t slot = GetCurrentSlot(key);
    // Slot 0, a missing indicator and negative values give the plain key; slot 2 of "_secured_"
    // gives "_secured__2".
    return slot <= 0 ? key : key + "_" + std::to_string(slot);
}

// Has to agree with GetNextSlotKey: slot 0 belongs to the plain key.
int32_t SecureStorage::GetNextSlot(const std::string& saveKey) const {
    (void)saveKey;
    return 0;
}

std::string SecureStorage::GetNextSlotKey(const std::string& key) const {
    return key;
}

// The slot indicator of the store is the entry under preferenceKey + "_LastSlot"; that is the one reset
// (addressing it through the current slot key would miss it whenever the slot is above 0).
void SecureStorage::ResetToFirstSlot() {
    // Moves the indicator and flushes; the map in memory and a blob under a numbered key are not
    // touched.
    SetCurrentSlot(preferenceKey, 0);
}

void SecureStorage::OnShutdown() {
    // Saving comes before closing because Save needs the open map; without changes it writes
    // nothing.
    if (data && saveOnQuit) Save(true);
    data.reset();
}
