#pragma once

#include <cstdint>
#include <optional>
#include <string>

// An IPv4 address and UDP port, both in host byte order.
struct IpEndPoint {
    uint32_t address = 0;
    uint16_t port = 0;

    // Dotted quad and port, e.g. "127.0.0.1:123".
    std::string ToString() const;
    // A numeric "a.b.c.d" address with the given port; none when the text is not one.
    static std::optional<IpEndPoint> Parse(const std::string& dottedQuad, uint16_t port);

    bool operator==(const IpEndPoint&) const = default;
};
