/*
 * Lets a test change the outcome of later lookups while a clock is in use, for instance to go
 * offline. A lock guards the answer and the call record, because lookups may run on a query's
 * thread.
 */
#pragma once
// Stand-in name resolution for the tests: a fixed list of loopback endpoints, recording each lookup.

#include <mutex>
#include <utility>

#include "src/time/HostResolver.h"

class FixedResolver : public IHostResolver {
public:
    using Call = std::pair<std::string, uint16_t>;

    void SetAddresses(std::optional<std::vector<IpEndPoint>> a) {
        std::lock_guard lock(mutex);
        addresses = std::move(a);
    }
    std::optional<std::vector<IpEndPoint>> Resolve(const std::string& host, uint16_t port,
                                                   std::stop_token) override {
        std::lock_guard lock(mutex);
        calls.emplace_back(host, port);
        return addresses;
    }
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }

private:
    mutable std::mutex mutex;
    // Starts without a value, so lookups fail until SetAddresses supplies a list.
    std::optional<std::vector<IpEndPoint>> addresses;
    std::vector<Call> calls;
};
