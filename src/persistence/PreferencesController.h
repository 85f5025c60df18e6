#pragma once

#include "engine/platform/PlayerPreferences.h"
#include "src/persistence/BaseSaveController.h"

// A save store that goes straight to the platform's preference store.
class PreferencesController : public BaseSaveController {
public:
    // With no store given, the shared preference store (looked up at each call).
    explicit PreferencesController(engine::PlayerPreferences* preferences = nullptr)
        : preferences(preferences) {}

    void Initialize() override {}
    // Writes the preference store to disk; false when that fails (the changes stay pending there).
    bool Save(bool useBackup) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;

private:
    engine::PlayerPreferences& Prefs() const;

    engine::PlayerPreferences* preferences;
};
