/*
 * Builds the request datagram, decodes and judges a reply, and turns its timestamp into ticks.
 * Multi-byte fields are read and written byte by byte in big-endian order, so the result does not
 * depend on the machine. The timestamp put into the request must be handed to ParseReply again,
 * because a reply is matched by comparing the two.
 */
#include "src/time/NtpPacket.h"

namespace ntp {
namespace {

constexpr size_t ORIGINATE_OFFSET = 24;
constexpr size_t TRANSMIT_OFFSET = 40;

uint32_t ReadBigEndian32(const uint8_t* p) {
    // Each byte is widened before shifting; as an int, a byte of 0x80 or more would overflow when
    // shifted by 24.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void WriteBigEndian32(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

Timestamp ReadTimestamp(const uint8_t* p) {
    return {ReadBigEndian32(p), ReadBigEndian32(p + 4)};
}

}  // namespace

Packet BuildRequest(Timestamp transmit) {
    // Fields other than the header byte and the transmit time stay zero.
    Packet packet{};
    packet[0] = REQUEST_HEADER;
    WriteBigEndian32(packet.data() + TRANSMIT_OFFSET, transmit.seconds);
    WriteBigEndian32(packet.data() + TRANSMIT_OFFSET + 4, transmit.fraction);
    return packet;
}

const char* ToString(ReplyCheck check) {
    switch (check) {
        case ReplyCheck::Ok:
            return "ok";
        case ReplyCheck::TooShort:
            return "reply shorter than 48 bytes";
        case ReplyCheck::NotServerMode:
            return "reply is not in server mode";
        case ReplyCheck::KissOfDeath:
            return "kiss-o'-death reply (stratum 0)";
        case ReplyCheck::BadStratum:
            return "reply stratum above 15";
        case ReplyCheck::Unsynchronized:
            return "server clock not synchronised (leap indicator 3)";
        case ReplyCheck::ZeroTransmit:
            return "reply without transmit time";
        case ReplyCheck::OriginateMismatch:
            return "reply does not answer our request";
    }
    return "unknown reply check";
}

Reply ParseReply(const uint8_t* data, size_t size, Timestamp sentTransmit) {
    Reply reply;
    if (data == nullptr || size < PACKET_SIZE) {
        reply.check = ReplyCheck::TooShort;
        return reply;
    }
    // The first byte packs 2 bits of leap, 3 of version and 3 of mode: 0x24 reads as leap 0,
    // version 4, mode 4.
    reply.leap = static_cast<uint8_t>(data[0] >> 6);
    reply.version = static_cast<uint8_t>((data[0] >> 3) & 0x7);
    reply.mode = static_cast<uint8_t>(data[0] & 0x7);
    reply.stratum = data[1];
    reply.originate = ReadTimestamp(data + ORIGINATE_OFFSET);
    reply.transmit = ReadTimestamp(data + TRANSMIT_OFFSET);

    // The first failing check decides the result. Stratum 0 is tested before the leap indicator,
    // so a refusal by the server is reported as such even when its clock is also marked
    // unsynchronised.
    if (reply.mode != 4) {
        reply.check = ReplyCheck::NotServerMode;
    } else if (reply.stratum == 0) {
        reply.check = ReplyCheck::KissOfDeath;
    } else if (reply.stratum > 15) {
        reply.check = ReplyCheck::BadStratum;
    } else if (reply.leap == 3) {
        reply.check = ReplyCheck::Unsynchronized;
    } else if (reply.transmit.Raw() == 0) {
        reply.check = ReplyCheck::ZeroTransmit;
    } else if (reply.originate != sentTransmit) {
        reply.check = ReplyCheck::OriginateMismatch;
    } else {
        reply.check = ReplyCheck::Ok;
    }
    return reply;
}

int64_t TimestampToTicks(Timestamp timestamp) {
    const int64_t whole = int64_t{timestamp.seconds} * TICKS_PER_SECOND;
    // The product needs 56 bits at most, so it cannot overflow 64.
    const auto part = static_cast<int64_t>((uint64_t{timestamp.fraction} * uint64_t{TICKS_PER_SECOND}) >> 32);
    // One second and a fraction of 0x80000000 give 10,000,000 + 5,000,000 ticks past the epoch.
    return whole + part + NTP_EPOCH_TICKS;
}

int64_t ReplyToTicks(Timestamp transmit, int64_t elapsedTicks) {
    if (elapsedTicks < 0) elapsedTicks = 0;
    // Half the exchange time stands for the way back, which assumes both directions take equally
    // long.
    return TimestampToTicks(transmit) + elapsedTicks / 2;
}

}  // namespace ntp
