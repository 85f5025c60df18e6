#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/BaseSaveController.h"
#include "src/persistence/SerializableDictionary.h"

// The encrypted save store: an in-memory map of texts, loaded from one preference entry and written back
// to it as one blob, Base64( AES-CBC( gzip( BOM + XML map ) ) ) (each layer as the flags say).
//
// Stored data is never lost silently: a blob that is present but does not decode (a wrong key, corrupt
// bytes, a flag mismatch) is copied to a side entry (the slot key + "_corrupt") before the store opens
// empty, and an error is logged. An encrypted store whose key material is unusable refuses to save rather
// than write the blob unencrypted. A save that cannot be encoded or written returns false and stays
// pending.
class SecureStorage : public BaseSaveController {
public:
    using Map = SerializableDictionary<std::string, std::string>;

    static constexpr std::string_view LOG_CATEGORY = "Save";
    static constexpr std::string_view SLOT_KEY = "_LastSlot";
    static constexpr std::string_view CORRUPT_SUFFIX = "_corrupt";
    static constexpr int BACKUP_SLOTS = 0;
    static constexpr const char* KEYS_REQUIRED_MESSAGE =
        "Game Specific encryption key required, for each project open the Core asset and hit the AppKey "
        "button, save the generated key, then never touch it again!";

    // Settings (from the framework's root asset). The key texts are never logged.
    std::string key1;
    std::string key2;
    bool compressed = true;
    bool encrypted = true;
    bool saveOnQuit = true;
    std::string preferenceKey = "_secured_";

    SecureStorage() = default;
    SecureStorage(std::string key1, std::string key2) : key1(std::move(key1)), key2(std::move(key2)) {}

    // The designer-set fields, as the root asset carries them.
    void Reflect(engine::Reflector& r) {
        r.Field("key1", key1);
        r.Field("key2", key2);
        r.Field("compressed", compressed);
        r.Field("encrypted", encrypted);
        r.Field("saveOnQuit", saveOnQuit);
        r.Field("preferenceKey", preferenceKey);
    }

    // The preference store the blob lives in; none (the default) means the shared store.
    void SetPreferences(engine::PlayerPreferences* store) { preferences = store; }

    bool IsInitialized() const { return data.has_value(); }
    bool AreKeysSet() const;
    bool HasChanged() const { return hasChanged; }
    // The current slot key of preferenceKey.
    std::string PreferenceKey();
    const AESEncryption* Keystore() const { return keystore ? &*keystore : nullptr; }
    // The open map (none while closed).
    const Map* Data() const { return data ? &*data : nullptr; }

    // Opens the store. Throws std::runtime_error (KEYS_REQUIRED_MESSAGE) when encrypted without both key
    // texts, and Base64FormatError when key1 is not Base64; the store stays closed then.
    void Initialize() override;
    // (Re)reads the blob of the current slot key.
    void Load();
    // The map of a blob; none for empty text or a blob that does not decode (error gets the reason).
    static std::optional<Map> DeserializeData(std::string_view text, bool compressed,
                                              const AesCipher* encryption, std::string* error = nullptr);
    // Persists when something changed: true when the blob was written and the preference store flushed.
    bool Save(bool useBackup) override;
    // Deletes the entry under the current slot key; an open store stays open, empty and unchanged.
    void ClearSave();

    // Entry operations; they throw std::logic_error while the store is closed.
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void SetInt(const std::string& key, int32_t value) override;
    // Marks the store changed even when the value is the same.
    void SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key);

    int32_t GetCurrentSlot(const std::string& saveKey);
    // Sets the slot entry and flushes the preference store; false when the flush fails.
    bool SetCurrentSlot(const std::string& saveKey, int32_t slot);
    std::string GetCurrentSlotKey(const std::string& key);
    int32_t GetNextSlot(const std::string& saveKey) const;
    std::string GetNextSlotKey(const std::string& key) const;
    // Sets the slot indicator (preferenceKey + "_LastSlot") back to 0.
    void ResetToFirstSlot();
    // Saves when open and saveOnQuit, then closes the store.
    void OnShutdown();

private:
    engine::PlayerPreferences& Prefs() const;
    Map& OpenData();
    const AesCipher* ActiveCipher() const;
    void KeepUndecodable(const std::string& key, const std::string& text, const std::string& reason);

    engine::PlayerPreferences* preferences = nullptr;
    std::optional<AESEncryption> keystore;
    bool hasChanged = false;
    std::optional<Map> data;
};
