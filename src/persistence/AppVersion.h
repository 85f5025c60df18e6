#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An application version: major.minor.patch and a build number. Parsing never fails: a part that is
// missing or not an integer reads as 0.
class AppVersion {
public:
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Patch = 0;
    int32_t Build = 0;

    static AppVersion FromVersionString(std::string_view version);
    // The application's own version text.
    static AppVersion FromCurrentVersion();

    // "major.minor.patch" (the build is not shown).
    std::string VersionString() const;
    std::string ToString() const { return VersionString(); }
    int64_t BundleCode() const;
    bool IsOlderOrSameMajor(int32_t major) const { return Major <= major; }
    // True when (major, minor, patch) is strictly newer; the build is ignored.
    bool CanUpgradeTo(int32_t major, int32_t minor, int32_t patch) const;
    bool CanUpgradeTo(const AppVersion& possibleUpgrade) const;
};
