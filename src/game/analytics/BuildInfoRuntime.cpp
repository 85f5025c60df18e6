/*
 * Provides a short text that identifies the build. Instance loads the data asset once and shares
 * it through Held, and BuildInfoString formats it or falls back to fixed text. A failure to load
 * or to read the release does not escape from BuildInfoString.
 */
#include "src/game/analytics/BuildInfoRuntime.h"

#include <exception>
#include <filesystem>

#include <sys/utsname.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "src/core/DevLog.h"
#include "src/game/analytics/AndroidBridge.h"

ENGINE_REGISTER_TYPE(BuildInfoRuntime)

namespace {
// Returns a reference to the pointer, so Instance and Reset can assign the one shared slot through
// it.
BuildInfoRuntime*& Held() {
    static BuildInfoRuntime* held = nullptr;
    return held;
}
}  // namespace

BuildInfoRuntime* BuildInfoRuntime::Instance() {
    if (Held()) return Held();
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return nullptr;
    const std::filesystem::path file = std::filesystem::path(e->Assets().Root()) / RESOURCE;
    // A missing file is a normal case and returns quietly; only a file that exists but fails to
    // load is logged.
    if (!std::filesystem::exists(file)) return nullptr;
    try {
        Held() = e->Assets().Load<BuildInfoRuntime>(RESOURCE);
    } catch (const std::exception& ex) {
        // The slot stays null after a failure, so the next call tries to load again.
        DevLog::LogException("Core", ex);
    }
    return Held();
}

std::string BuildInfoRuntime::BuildInfoString() {
    const BuildInfoRuntime* info = Instance();
    return info ? info->GetBuildInfoString() : "N/A";
}

std::string BuildInfoRuntime::GetBuildInfoString() const {
    if (!isDataSet) return "Build info not set.";
    std::string release;
    try {
        // AndroidBridge throws on this platform, so the text reads like "A?-x86_64-1a2b3c4d".
        release = GetSDKLevel();
    } catch (const std::exception&) {
        release = "?";  // the text is for people; a missing bridge must not hide the rest
    }
    utsname host{};
    const std::string model = uname(&host) == 0 ? std::string(host.machine) : std::string("unknown");
    // A hash shorter than eight characters is used whole, and an empty one leaves the text ending
    // in a dash.
    return GetOSString() + release + "-" + model + "-" + gitCommitHash.substr(0, 8);
}

std::string BuildInfoRuntime::GetSDKLevel() {
    return AndroidBridge::GetStaticStringField("android.os.Build$VERSION", "RELEASE");
}

void BuildInfoRuntime::Reset() {
    Held() = nullptr;
}

void BuildInfoRuntime::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("buildDate", buildDate);
    r.Field("gitCommitHash", gitCommitHash);
    r.Field("currentBranch", currentBranch);
    r.Field("isDataSet", isDataSet);
}
