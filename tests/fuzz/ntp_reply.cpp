// Feeds arbitrary datagrams to the NTP reply checks and the timestamp conversion.
#include <cstdint>
#include <cstdlib>

#include "src/time/NtpPacket.h"

namespace {

ntp::Timestamp ReadOriginate(const uint8_t* data, size_t size) {
    uint64_t raw = 0;
    for (size_t i = 24; i < 32 && i < size; ++i)
        raw = (raw << 8) | data[i];
    return ntp::Timestamp::FromRaw(raw);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Once as an answer to a request we did not send, once as an answer to the one it echoes.
    const ntp::Reply stranger = ntp::ParseReply(data, size, ntp::Timestamp{0xDEADBEEFu, 0x01234567u});
    const ntp::Reply echoed = ntp::ParseReply(data, size, ReadOriginate(data, size));

    if (size < ntp::PACKET_SIZE) {
        if (stranger.check != ntp::ReplyCheck::TooShort || echoed.check != ntp::ReplyCheck::TooShort) abort();
        return 0;
    }
    if (echoed.originate != ReadOriginate(data, size)) abort();
    if (stranger.check == ntp::ReplyCheck::Ok &&
        stranger.originate != ntp::Timestamp{0xDEADBEEFu, 0x01234567u}) {
        abort();
    }
    if (echoed.check == ntp::ReplyCheck::Ok) {
        if (echoed.mode != 4 || echoed.stratum == 0 || echoed.stratum > 15 || echoed.leap == 3 ||
            echoed.transmit.Raw() == 0) {
            abort();
        }
        // Every era-0 timestamp lands between 1900 and 2036, whatever the exchange time.
        const int64_t ticks = ntp::ReplyToTicks(echoed.transmit, static_cast<int64_t>(data[0]) * 1'000'000);
        constexpr int64_t ERA_END = ntp::NTP_EPOCH_TICKS + (int64_t{1} << 32) * ntp::TICKS_PER_SECOND;
        if (ticks < ntp::NTP_EPOCH_TICKS || ticks >= ERA_END + 128'000'000) abort();
    }
    return 0;
}
