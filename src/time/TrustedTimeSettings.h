#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"
#include "src/time/NtpQuery.h"

// The settings of the trusted-time service as the framework's root asset carries them. The service that
// the root creates at start takes them; one placed in a scene keeps its own.
struct TrustedTimeSettings {
    std::string ntpServer = "pool.ntp.org";
    int32_t ntpPort = 123;
    int32_t maxRetry = 3;
    int32_t attemptDelay = 7000;  // milliseconds
    float receiveTimeout = 5.0f;  // seconds
    int64_t intervalOfflineTicks = 600'000'000;
    int64_t intervalTicks = 9'000'000'000;

    QuerySettings Query() const {
        QuerySettings q;
        q.ntpServer = ntpServer;
        // A port outside the valid range falls back to the NTP port rather than wrapping.
        q.port = ntpPort > 0 && ntpPort <= 65535 ? uint16_t(ntpPort) : uint16_t(123);
        q.maxRetry = maxRetry;
        q.attemptDelay = attemptDelay;
        q.receiveTimeout = receiveTimeout;
        return q;
    }

    void Reflect(engine::Reflector& r) {
        r.Field("ntpServer", ntpServer);
        r.Field("ntpPort", ntpPort);
        r.Field("maxRetry", maxRetry);
        r.Field("attemptDelay", attemptDelay);
        r.Field("receiveTimeout", receiveTimeout);
        r.Field("intervalOfflineTicks", intervalOfflineTicks);
        r.Field("intervalTicks", intervalTicks);
    }
};
