#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StopToken.h"
#include "src/time/IpEndPoint.h"

// Turns the NTP server's host name into the endpoints a query tries in turn.
class IHostResolver {
public:
    virtual ~IHostResolver() = default;
    // None (or an empty list) when the name does not resolve. Called on the query's worker thread.
    virtual std::optional<std::vector<IpEndPoint>> Resolve(const std::string& host, uint16_t port,
                                                           engine::StopToken cancel) = 0;
};

// The platform's name resolution, IPv4 only.
class SystemHostResolver : public IHostResolver {
public:
    std::optional<std::vector<IpEndPoint>> Resolve(const std::string& host, uint16_t port,
                                                   engine::StopToken cancel) override;
};

// Resolves nothing: the trusted time falls back to the device clock at once. For runs and tests that
// must not touch the network.
class OfflineHostResolver : public IHostResolver {
public:
    std::optional<std::vector<IpEndPoint>> Resolve(const std::string&, uint16_t, engine::StopToken) override {
        return std::nullopt;
    }
};
