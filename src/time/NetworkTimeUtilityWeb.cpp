// A page has no UDP sockets: no exchange can be made and no host is resolved.
#include "src/time/NetworkTimeUtility.h"

int64_t NetworkTimeUtility::GetNetworkTime(const std::optional<IpEndPoint>& ipEndPoint, float timeout,
                                           engine::StopToken) {
    if (!ipEndPoint) throw std::invalid_argument("ipEndPoint");
    if (!(timeout > 0)) throw std::invalid_argument("timeout");
    throw NtpError("no UDP in a browser");
}

std::optional<std::vector<IpEndPoint>> NetworkTimeUtility::GetHostIPsAsync(const std::string&, uint16_t,
                                                                           engine::StopToken) {
    return std::nullopt;
}
