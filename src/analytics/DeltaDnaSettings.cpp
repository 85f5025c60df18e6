/*
 * Lists the settings fields for reflection and picks the collect URL in use. The override is one
 * string shared by every settings object in the process, and its reader and writer take the same
 * mutex.
 */
#include "src/analytics/DeltaDnaSettings.h"

#include <mutex>

ENGINE_REGISTER_TYPE(DeltaDnaSettings)

namespace {
std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}
std::string& Override() {
    static std::string url;
    return url;
}
}  // namespace

std::string DeltaDnaSettings::EffectiveCollectUrl() const {
    std::lock_guard lock(OverrideMutex());
    // An empty override counts as none, so setting an empty string brings collectUrl back. The
    // returned copy is made under the lock.
    return Override().empty() ? collectUrl : Override();
}

void DeltaDnaSettings::SetCollectUrlOverride(std::string url) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(url);
}

void DeltaDnaSettings::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("debugLogLevel", debugLogLevel);
    r.Field("releaseLogLevel", releaseLogLevel);
    r.Field("collectUrl", collectUrl);
    r.Field("environmentKey", environmentKey);
    r.Field("batchSize", batchSize);
    r.Field("retryFirstSeconds", retryFirstSeconds);
    r.Field("retryMaxSeconds", retryMaxSeconds);
    r.Field("requestTimeoutSeconds", requestTimeoutSeconds);
    r.Field("outboxFile", outboxFile);
}
