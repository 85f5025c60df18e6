/*
 * Reads dotted version text into numbers and compares or packs them. FromVersionString cuts the
 * text at the dots and lets ParsePart judge each piece, so one bad piece does not spoil the
 * others.
 */
#include "src/persistence/AppVersion.h"

#include <charconv>
#include <tuple>

#include "engine/platform/Application.h"

namespace {

// A whole part in the platform's integer form (optional sign, surrounding white space); else none.
bool ParsePart(std::string_view text, int32_t& out) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return false;
    text = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters ("4b") and values beyond int32_t both fail, and out is left untouched.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

}  // namespace

AppVersion AppVersion::FromVersionString(std::string_view version) {
    AppVersion v;
    int32_t* parts[] = {&v.Major, &v.Minor, &v.Patch};
    size_t start = 0;
    for (int32_t* part : parts) {
        if (start > version.size()) break;
        const size_t dot = version.find('.', start);
        const std::string_view piece =
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int32_t value = 0;
        if (ParsePart(piece, value)) *part = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return v;
}

AppVersion AppVersion::FromCurrentVersion() {
    return FromVersionString(engine::Application::Version());
}

std::string AppVersion::VersionString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

int64_t AppVersion::BundleCode() const {
    // 1.2.3 with build 4 gives 10000 + 200 + 30 + 4 = 10234; widening before the multiplication
    // avoids int32_t overflow.
    return int64_t(Major) * 10000 + int64_t(Minor) * 100 + int64_t(Patch) * 10 + Build;
}

bool AppVersion::CanUpgradeTo(int32_t major, int32_t minor, int32_t patch) const {
    // Tuples compare from the left, so 2.0.0 beats 1.9.9, and an equal version is no upgrade.
    return std::tie(major, minor, patch) > std::tie(Major, Minor, Patch);
}

bool AppVersion::CanUpgradeTo(const AppVersion& possibleUpgrade) const {
    return CanUpgradeTo(possibleUpgrade.Major, possibleUpgrade.Minor, possibleUpgrade.Patch);
}
