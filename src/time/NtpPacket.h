#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 48-byte NTP datagram: building our client request, checking a server's reply, and converting NTP
// timestamps (seconds and 2^-32 fractions since 1900-01-01 UTC) to date-time ticks (100 ns since 0001-01-01).
namespace ntp {

constexpr size_t PACKET_SIZE = 48;
constexpr int64_t TICKS_PER_SECOND = 10'000'000;
// Ticks of 1900-01-01 00:00:00 UTC, the NTP epoch.
constexpr int64_t NTP_EPOCH_TICKS = 599'266'080'000'000'000;

using Packet = std::array<uint8_t, PACKET_SIZE>;

// Leap indicator 0, version 3, mode 3 (client).
constexpr uint8_t REQUEST_HEADER = 0x1B;

// A 64-bit NTP timestamp: seconds in the high 32 bits, fraction in the low 32 bits.
struct Timestamp {
    uint32_t seconds = 0;
    uint32_t fraction = 0;

    uint64_t Raw() const { return (uint64_t{seconds} << 32) | fraction; }
    static Timestamp FromRaw(uint64_t raw) {
        return {static_cast<uint32_t>(raw >> 32), static_cast<uint32_t>(raw & 0xFFFF'FFFFu)};
    }
    bool operator==(const Timestamp&) const = default;
};

// A client request whose transmit timestamp is `transmit`. A server copies it into the originate field of
// its reply, which lets us match the reply to this request; callers pass a random value.
Packet BuildRequest(Timestamp transmit);

enum class ReplyCheck {
    Ok,
    TooShort,           // fewer than 48 bytes
    NotServerMode,      // mode is not 4
    KissOfDeath,        // stratum 0: the server tells us to go away (rate limit, denial)
    BadStratum,         // stratum above 15 (unsynchronised or invalid)
    Unsynchronized,     // leap indicator 3: the server's clock is not synchronised
    ZeroTransmit,       // no transmit time
    OriginateMismatch,  // not an answer to our request
};

const char* ToString(ReplyCheck check);

struct Reply {
    ReplyCheck check = ReplyCheck::TooShort;
    uint8_t leap = 0;
    uint8_t version = 0;
    uint8_t mode = 0;
    uint8_t stratum = 0;
    Timestamp originate;
    Timestamp transmit;
};

// Reads and checks a reply of `size` bytes to the request that carried `sentTransmit`. The fields are
// filled as far as the data reaches; `check` says whether the reply may be used.
Reply ParseReply(const uint8_t* data, size_t size, Timestamp sentTransmit);

// Ticks of an NTP timestamp in era 0 (1900-01-01 to 2036-02-07 06:28:16 UTC): seconds and the fraction
// (rounded down to whole ticks) after the NTP epoch. Seconds that have wrapped read as dates after 1900.
int64_t TimestampToTicks(Timestamp timestamp);

// The server's time when its answer arrived: its transmit time plus half the measured exchange time.
int64_t ReplyToTicks(Timestamp transmit, int64_t elapsedTicks);

}  // namespace ntp
