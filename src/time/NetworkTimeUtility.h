#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/StopToken.h"
#include "src/time/IpEndPoint.h"

// An NTP exchange failed: a socket error, no answer in time, or a reply that did not pass the checks.
class NtpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The exchange or resolution was abandoned because cancellation was requested.
class NtpCancelled : public NtpError {
public:
    NtpCancelled() : NtpError("cancelled") {}
};

// The NTP client: one UDP request of 48 bytes, one checked answer, converted to date-time ticks (UTC).
// Both operations block the calling thread (a worker), but every wait ends as soon as `cancel` is
// requested, so a query never holds up shutdown.
class NetworkTimeUtility {
public:
    NetworkTimeUtility() = delete;

    // One exchange with the endpoint. `timeout` is the time in seconds allowed for the answer. Throws
    // std::invalid_argument naming "ipEndPoint" when there is no endpoint (or "timeout" when it is not
    // positive), NtpCancelled on cancellation, and NtpError for socket errors, time-outs and replies that
    // fail the checks (too short, not from a server, kiss-o'-death, unsynchronised, no transmit time, or
    // not echoing our request's random transmit time).
    static int64_t GetNetworkTime(const std::optional<IpEndPoint>& ipEndPoint, float timeout,
                                  engine::StopToken cancel = {});

    // The IPv4 addresses of `ntpServer` in the order the platform's resolver gives them, each with `port`.
    // The lookup runs on a thread of its own, so the caller's wait can be cancelled. None when resolution
    // fails, yields no address, or is cancelled.
    static std::optional<std::vector<IpEndPoint>> GetHostIPsAsync(const std::string& ntpServer, uint16_t port,
                                                                  engine::StopToken cancel = {});
};
