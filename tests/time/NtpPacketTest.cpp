/*
 * Checks the pure packet code without sockets: converting NTP timestamps to ticks, building a
 * request, and judging a reply. Expected values are worked out by hand. The reply tests start from
 * GoodReply, which echoes the transmit time of a request made by BuildRequest, and then spoil one
 * aspect, so a rejection can be traced to that aspect.
 */
#include <gtest/gtest.h>

#include "src/time/NtpPacket.h"

namespace {

constexpr int64_t TICKS_2024 = 638'396'640'000'000'000;     // 2024-01-01 00:00:00 UTC
constexpr int64_t TICKS_ERA_END = 642'215'752'950'000'000;  // 2036-02-07 06:28:15 UTC

// One conversion: seconds and fraction are the two 32-bit halves of an NTP timestamp, elapsed is
// the whole exchange time in ticks, and expected is the absolute tick count.
struct TickCase {
    uint32_t seconds;
    uint32_t fraction;
    int64_t elapsed;
    int64_t expected;
};

TEST(NtpTicks, ConvertsTimestampsAndHalfTheExchange) {
    // A fraction counts units of 2^-32 s, so its ticks are fraction * 10'000'000 / 2^32:
    // 0x80000000 gives 5'000'000, and 0xFFFFFFFF gives 9'999'999 after the remainder is dropped.
    // Half of an elapsed 3 is 1 in integer arithmetic. Plain halving of -5 would give -2 and move
    // the time back, so a negative value must be clamped to zero.
    const TickCase cases[] = {
        {0, 0, 0, ntp::NTP_EPOCH_TICKS},                             // the NTP epoch, 1900-01-01
        {0, 1, 0, ntp::NTP_EPOCH_TICKS},                             // 2^-32 s is below one tick
        {0, 0xFFFF'FFFFu, 0, ntp::NTP_EPOCH_TICKS + 9'999'999},      // largest fraction rounds down
        {3'913'056'000u, 0x8000'0000u, 0, TICKS_2024 + 5'000'000},   // 2024-01-01 00:00:00.5
        {3'913'056'000u, 0x8000'0000u, 3, TICKS_2024 + 5'000'001},   // + elapsed / 2, rounded down
        {3'913'056'000u, 0, 20'000'000, TICKS_2024 + 10'000'000},    // a 2 s exchange adds 1 s
        {0xFFFF'FFFFu, 0xFFFF'FFFFu, 0, TICKS_ERA_END + 9'999'999},  // last instant of era 0
        {0xFFFF'FFFFu, 0, -5, TICKS_ERA_END},                        // a negative exchange time adds nothing
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "." << c.fraction << " elapsed " << c.elapsed);
        EXPECT_EQ(ntp::ReplyToTicks({c.seconds, c.fraction}, c.elapsed), c.expected);
    }
}

TEST(NtpTicks, SecondsAfterEraZeroWrapToNineteenHundred) {
    // One second past 2036-02-07 06:28:15 the 32-bit field wraps to 1 and reads as 1900-01-01 00:00:01.
    EXPECT_EQ(ntp::TimestampToTicks({1, 0}), ntp::NTP_EPOCH_TICKS + ntp::TICKS_PER_SECOND);
    // The later moment therefore compares as smaller: the conversion does not guess the era, and
    // ordering holds within one era only.
    EXPECT_LT(ntp::TimestampToTicks({1, 0}), ntp::TimestampToTicks({0xFFFF'FFFFu, 0}));
}

TEST(NtpRequest, IsAVersion3ClientPacketCarryingOurTransmitTime) {
    // Eight distinct byte values, so a swapped byte order or exchanged halves would show; both
    // halves go out with the highest byte first.
    const ntp::Packet p = ntp::BuildRequest({0x01020304u, 0xA0B0C0D0u});
    EXPECT_EQ(p[0], 0x1B);
    for (size_t i = 1; i < 40; ++i)
        EXPECT_EQ(p[i], 0) << "byte " << i;
    const uint8_t transmit[] = {0x01, 0x02, 0x03, 0x04, 0xA0, 0xB0, 0xC0, 0xD0};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(p[40 + i], transmit[i]) << "byte " << 40 + i;
}

// A valid server reply to the request that carried `sent`, to be spoilt per case.
ntp::Packet GoodReply(ntp::Timestamp sent) {
    ntp::Packet reply{};
    // The first byte packs leap in the top two bits, version in the next three and mode in the low
    // three: here leap 0, version 4, mode 4 (server).
    reply[0] = (0 << 6) | (4 << 3) | 4;
    reply[1] = 1;
    const ntp::Packet request = ntp::BuildRequest(sent);
    // Bytes 24 to 31 are the originate field. A server copies the request's transmit time there,
    // which is how the client recognises its own reply.
    for (int i = 0; i < 8; ++i)
        reply[24 + i] = request[40 + i];
    // 0xE93C7F00 is 3'913'056'000 s after 1900, or 2024-01-01 00:00:00. The 0x80 in the first
    // fraction byte adds half a second.
    reply[40] = 0xE9;
    reply[41] = 0x3C;
    reply[42] = 0x7F;
    reply[43] = 0x00;
    reply[44] = 0x80;
    return reply;
}

TEST(NtpReply, ChecksModeStratumLeapTransmitAndOriginate) {
    // Not zero in either half, so a zeroed originate field cannot match by accident.
    const ntp::Timestamp sent{0x1234'5678u, 0x9ABC'DEF0u};
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(ntp::Packet&);
        size_t size;
        ntp::ReplyCheck expected;
    };
    // The size goes to ParseReply separately from the bytes, so "47 bytes" and "empty" pass an
    // intact packet and fail on length alone. Stratum 15 and 16 mark the two sides of the upper
    // limit; leap 1 announces a leap second and is still usable, while leap 3 means the server's
    // clock is not synchronised.
    const Case cases[] = {
        {"good", [](ntp::Packet&) {}, 48, ntp::ReplyCheck::Ok},
        {"stratum 15", [](ntp::Packet& p) { p[1] = 15; }, 48, ntp::ReplyCheck::Ok},
        {"leap 1", [](ntp::Packet& p) { p[0] = (1 << 6) | (4 << 3) | 4; }, 48, ntp::ReplyCheck::Ok},
        {"47 bytes", [](ntp::Packet&) {}, 47, ntp::ReplyCheck::TooShort},
        {"empty", [](ntp::Packet&) {}, 0, ntp::ReplyCheck::TooShort},
        {"client mode", [](ntp::Packet& p) { p[0] = 0x1B; }, 48, ntp::ReplyCheck::NotServerMode},
        {"broadcast mode", [](ntp::Packet& p) { p[0] = (4 << 3) | 5; }, 48, ntp::ReplyCheck::NotServerMode},
        {"stratum 0", [](ntp::Packet& p) { p[1] = 0; }, 48, ntp::ReplyCheck::KissOfDeath},
        {"stratum 16", [](ntp::Packet& p) { p[1] = 16; }, 48, ntp::ReplyCheck::BadStratum},
        {"leap 3", [](ntp::Packet& p) { p[0] = (3 << 6) | (4 << 3) | 4; }, 48,
         ntp::ReplyCheck::Unsynchronized},
        {"zero transmit",
         [](ntp::Packet& p) {
             for (int i = 40; i < 48; ++i)
                 p[i] = 0;
         },
         48, ntp::ReplyCheck::ZeroTransmit},
        {"other originate", [](ntp::Packet& p) { p[24] ^= 0x80; }, 48, ntp::ReplyCheck::OriginateMismatch},
        {"zero originate",
         [](ntp::Packet& p) {
             for (int i = 24; i < 32; ++i)
                 p[i] = 0;
         },
         48, ntp::ReplyCheck::OriginateMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so one case's damage does not carry over to the next.
        ntp::Packet p = GoodReply(sent);
        c.spoil(p);
        EXPECT_EQ(ntp::ParseReply(p.data(), c.size, sent).check, c.expected);
    }
}

TEST(NtpReply, ReadsTheFieldsOfALongerReply) {
    const ntp::Timestamp sent{7, 9};
    // 68 bytes is 20 more than the 48-byte header; the surplus must neither cause a rejection nor
    // change the fields read.
    uint8_t buffer[68] = {};
    const ntp::Packet p = GoodReply(sent);
    std::copy(p.begin(), p.end(), buffer);
    const ntp::Reply reply = ntp::ParseReply(buffer, sizeof buffer, sent);
    EXPECT_EQ(reply.check, ntp::ReplyCheck::Ok);
    EXPECT_EQ(reply.mode, 4);
    EXPECT_EQ(reply.version, 4);
    EXPECT_EQ(reply.stratum, 1);
    // The originate of 7 and 9 differs from the transmit time below, so reading one field in place
    // of the other would fail.
    EXPECT_EQ(reply.originate, sent);
    EXPECT_EQ(reply.transmit, (ntp::Timestamp{3'913'056'000u, 0x8000'0000u}));
}

TEST(NtpReply, NullDataIsTooShort) {
    // The claimed size is sufficient, so the pointer itself has to be checked before the first
    // byte is read.
    EXPECT_EQ(ntp::ParseReply(nullptr, 48, {}).check, ntp::ReplyCheck::TooShort);
}

}  // namespace
