/*
 * Forwards the save-controller calls to a preference store, either the one given at construction
 * or the shared one. Setters only hand the value over; Save asks the store to write itself out.
 */
#include "src/persistence/PreferencesController.h"

engine::PlayerPreferences& PreferencesController::Prefs() const {
    return preferences ? *preferences : engine::PlayerPreferences::Shared();
}

// The backup choice has no effect here. A failed write is logged as well as returned, so callers
// need not log it again.
bool PreferencesController::Save(bool useBackup) {
    (void)useBackup;
    if (Prefs().Save()) return true;
    SaveLog::Error("Save",
                   "The preference store could not be written; its changes are kept for the next save");
    return false;
}

int32_t PreferencesController::GetInt(const std::string& key, int32_t defaultValue) {
    return Prefs().GetInt(key, defaultValue);
}

std::string PreferencesController::GetString(const std::string& key, const std::string& defaultValue) {
    return Prefs().GetString(key, defaultValue);
}

bool PreferencesController::HasKey(const std::string& key) {
    return Prefs().HasKey(key);
}

void PreferencesController::SetInt(const std::string& key, int32_t value) {
    Prefs().SetInt(key, value);
}

void PreferencesController::SetString(const std::string& key, const std::string& value) {
    Prefs().SetString(key, value);
}
