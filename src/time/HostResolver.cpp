/*
 * Forwards name resolution to NetworkTimeUtility, passing the stop token on so the wait can be
 * cancelled.
 */
#include "src/time/HostResolver.h"

#include "src/time/NetworkTimeUtility.h"

std::optional<std::vector<IpEndPoint>> SystemHostResolver::Resolve(const std::string& host, uint16_t port,
                                                                   engine::StopToken cancel) {
    return NetworkTimeUtility::GetHostIPsAsync(host, port, std::move(cancel));
}
