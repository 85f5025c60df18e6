#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "src/persistence/SaveLog.h"
#include "src/persistence/SerializationUtility.h"

// The common interface of key-value save stores. Objects are stored as the Base64 text of their XML
// encoding, neither compressed nor encrypted by themselves.
class BaseSaveController {
public:
    virtual ~BaseSaveController() = default;

    virtual void Initialize() = 0;
    virtual void ClearDirtyState() {}
    // True when something was written.
    virtual bool Save(bool useBackup) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // GetInt(counter, defaultValue) + 1, stored and returned (wrapping past the largest value).
    virtual int32_t IncrementCounter(const std::string& counter, int32_t defaultValue);

    // Stores obj under key. When obj cannot be encoded the stored value is left as it is, the failure is
    // logged, and the result is false.
    template <XmlSerializable T>
    bool SetObject(const std::string& key, const T& obj) {
        const std::string text = SerializationUtility::SerializeToBase64(obj, false, nullptr);
        if (text.empty()) {
            SaveLog::Error("Save", "SetObject skipped for '" + key + "': the object could not be encoded");
            return false;
        }
        SetString(key, text);
        return true;
    }

    // The object stored under key, or none when the entry is absent, empty or does not decode.
    template <XmlSerializable T>
    std::optional<T> GetObject(const std::string& key) {
        const std::string text = GetString(key, "");
        if (text.empty()) return std::nullopt;
        return SerializationUtility::TryDeserializeFromBase64<T>(text, false, false, nullptr);
    }

    template <XmlSerializable T>
    T GetObject(const std::string& key, T defaultT) {
        auto value = GetObject<T>(key);
        return value ? std::move(*value) : std::move(defaultT);
    }

    template <XmlSerializable T>
    void GetObject(const std::string& key, T& obj, T defaultT) {
        obj = GetObject<T>(key, std::move(defaultT));
    }
};
