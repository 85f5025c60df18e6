/*
 * Runs a single time query against a server given as text and prints the server's time and its
 * offset from the device clock. The argument is parsed first, then the query runs on the calling
 * thread with one attempt and no delay. Its arrival callback stamps the steady clock, which lets
 * the device time be worked back to the moment the answer came in.
 */
#include "src/time/NtpCheck.h"

#include <charconv>
#include <chrono>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "src/time/HostResolver.h"
#include "src/time/NtpQuery.h"

namespace {

struct HostPort {
    std::string host;
    uint16_t port = QuerySettings{}.port;
};

// "host:123" gives both parts and "host" keeps the default port. "host:", ":123", "host:0" and
// "host:70000" give none.
std::optional<HostPort> ParseHostPort(const std::string& text) {
    HostPort result;
    const size_t colon = text.find(':');
    result.host = text.substr(0, colon);
    if (result.host.empty()) return std::nullopt;
    if (colon == std::string::npos) return result;
    const std::string portText = text.substr(colon + 1);
    unsigned value = 0;
    // Parsing stops at the first character that is not a digit, so the check on end refuses "12x"
    // and a second colon.
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() || value == 0 ||
        value > 65535) {
        return std::nullopt;
    }
    result.port = static_cast<uint16_t>(value);
    return result;
}

// Shows the sign and three decimals: at 10,000,000 ticks per second, 5,000,000 becomes "+0.500".
std::string FormatOffset(int64_t ticks) {
    std::ostringstream text;
    text << std::showpos << std::fixed << std::setprecision(3)
         << static_cast<double>(ticks) / engine::TimeSpan::TicksPerSecond;
    return text.str();
}

}  // namespace

int RunNtpCheck(const std::string& hostPort, std::ostream& out, std::ostream& err) {
    const auto target = ParseHostPort(hostPort);
    if (!target) {
        err << "ntp check: expected HOST or HOST:PORT (IPv4), got \"" << hostPort << "\"\n";
        return 2;
    }

    QuerySettings settings;
    settings.ntpServer = target->host;
    settings.port = target->port;
    settings.maxRetry = 1;
    settings.attemptDelay = 0;

    // Stamp the arrival on the steady clock, so the offset is taken against the device clock at that moment.
    std::chrono::steady_clock::time_point arrival;
    SystemHostResolver resolver;
    const TimeData data = RunTimeQuery(settings, resolver,
                                       [&arrival] {
                                           // Called only after a successful exchange, so arrival
                                           // holds a real stamp only on success. The zero returned
                                           // is not used by this check.
                                           arrival = std::chrono::steady_clock::now();
                                           return int64_t{0};
                                       },
                                       {});
    const auto sinceArrival = std::chrono::steady_clock::now() - arrival;
    const int64_t deviceTicks = engine::Clock::UtcNowTicks();

    out << "server: " << target->host << ":" << target->port << "\n";
    if (data.timeStatus != TimeStatus::Success || !data.networkTicks) {
        out << "status: " << ToString(data.timeStatus) << "\n";
        err << "ntp check: query of " << target->host << ":" << target->port << " failed (" << data.error
            << ")\n";
        return 1;
    }
    // Takes the time since arrival off the device clock reading: 2 ms spent in between removes
    // 20,000 ticks. Without this the offset would be that much too low.
    const int64_t deviceAtArrival =
        deviceTicks -
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceArrival)
            .count();
    out << "server time: " << engine::DateTime(*data.networkTicks, engine::DateTimeKind::Utc).ToIso8601()
        << "\n";
    out << "offset: " << FormatOffset(*data.networkTicks - deviceAtArrival)
        << " s (server minus device clock)\n";
    out << "status: " << ToString(data.timeStatus) << "\n";
    return 0;
}
