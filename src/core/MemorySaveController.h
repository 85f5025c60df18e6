/*
 * Holds save values as text in a sorted map, converting integers on the way in and parsing them on
 * the way out. Both setters share one set of keys, so the last write to a key wins whatever its
 * type. The contents and the number of saves can be inspected.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "src/persistence/BaseSaveController.h"

// A key-value save store kept in memory only: Save succeeds and writes nothing anywhere.
class MemorySaveController : public BaseSaveController {
public:
    void Initialize() override {}
    bool Save(bool useBackup) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override { return values.contains(key); }
    void SetInt(const std::string& key, int32_t value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }

    const std::map<std::string, std::string>& Values() const { return values; }
    int SaveCount() const { return saves; }

private:
    std::map<std::string, std::string> values;
    int saves = 0;
};
