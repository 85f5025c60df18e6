/*
 * Converts IPv4 endpoints to and from text, swapping byte order at the socket calls because the
 * struct holds host order while inet_ntop and inet_pton work in network order.
 */
#include "src/time/IpEndPoint.h"

#include <arpa/inet.h>

std::string IpEndPoint::ToString() const {
    in_addr addr{};
    addr.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(port);
}

std::optional<IpEndPoint> IpEndPoint::Parse(const std::string& dottedQuad, uint16_t port) {
    in_addr addr{};
    if (inet_pton(AF_INET, dottedQuad.c_str(), &addr) != 1) return std::nullopt;
    return IpEndPoint{ntohl(addr.s_addr), port};
}
