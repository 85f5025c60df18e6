/*
 * Exercises one NTP exchange, host lookup and endpoint text conversion against real loopback
 * sockets, so time-outs and cancellation run without an outside network. The exchange tests pass a
 * scripted NtpResponder's endpoint to GetNetworkTime, then judge the returned ticks or the
 * exception type. Counting the requests that reached the responder shows whether something was
 * sent and whether it was repeated. The responder is declared before whatever talks to it, so it
 * outlives the exchange.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <future>
#include <thread>

#include "src/time/NetworkTimeUtility.h"
#include "tests/time/NtpResponder.h"

namespace {

using namespace std::chrono_literals;

// Ticks are 100 ns units, 10'000'000 to the second, so 2024-01-01 00:00:00.5 is this value plus
// 5'000'000.
constexpr int64_t TICKS_2024 = 638'396'640'000'000'000;
constexpr float LONG_TIMEOUT = 5.0f;   // replies that do arrive end the wait at once
constexpr float SHORT_TIMEOUT = 0.2f;  // for cases where nothing acceptable arrives

// A loopback port with nothing listening: bound once, then released.
uint16_t ClosedPort() {
    // The zeroed address leaves the port at 0, which makes bind pick a free one; getsockname then
    // writes the chosen port back into addr, and that is what the caller gets.
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Socket addresses are held in network byte order, hence htonl here and ntohs on the way out.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST(NetworkTime, GoodAnswerGivesTransmitTimePlusHalfTheExchange) {
    NtpResponder server;
    // The lower bound below is the server's exact transmit time, because half of the elapsed time
    // can add to it but not take away. The upper bound leaves one second for the exchange.
    const int64_t ticks = NetworkTimeUtility::GetNetworkTime(server.EndPoint(), LONG_TIMEOUT);
    // Transmit time 2024-01-01 00:00:00.5; half a loopback exchange is far below a second.
    EXPECT_GE(ticks, TICKS_2024 + 5'000'000);
    EXPECT_LT(ticks, TICKS_2024 + 15'000'000);
}

TEST(NetworkTime, RequestIsAClientPacketWithAFreshRandomTransmitTime) {
    NtpResponder server;
    NetworkTimeUtility::GetNetworkTime(server.EndPoint(), LONG_TIMEOUT);
    NetworkTimeUtility::GetNetworkTime(server.EndPoint(), LONG_TIMEOUT);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // 0x1B is binary 00 011 011: leap 0, version 3, mode 3 (client). Bytes 1 to 39 stay zero, so
    // the transmit timestamp in bytes 40 to 47 is the one other field that carries data.
    for (const ntp::Packet& r : requests) {
        EXPECT_EQ(r[0], 0x1B);
        for (size_t i = 1; i < 40; ++i)
            EXPECT_EQ(r[i], 0) << "byte " << i;
    }
    const auto transmit = [](const ntp::Packet& r) { return std::vector<uint8_t>(r.begin() + 40, r.end()); };
    // The reply is matched to its request by this value, so it must be neither zero nor the same
    // in two requests.
    EXPECT_NE(transmit(requests[0]), std::vector<uint8_t>(8, 0));
    EXPECT_NE(transmit(requests[0]), transmit(requests[1]));
}

TEST(NetworkTime, UnusableRepliesFailTheExchange) {
    struct Case {
        Behaviour behaviour;
        float timeout;
    };
    // With Silence and OtherPeer no acceptable packet arrives and the wait runs to its end, so
    // they get the short time-out. The other cases send a packet from the right address whose
    // content ends the exchange, so the long limit costs no time.
    const Case cases[] = {
        {Behaviour::Silence, SHORT_TIMEOUT},
        {Behaviour::OtherPeer, SHORT_TIMEOUT},
        {Behaviour::Short, LONG_TIMEOUT},
        {Behaviour::WrongMode, LONG_TIMEOUT},
        {Behaviour::Stratum0, LONG_TIMEOUT},
        {Behaviour::Stratum16, LONG_TIMEOUT},
        {Behaviour::LeapAlarm, LONG_TIMEOUT},
        {Behaviour::ZeroTransmit, LONG_TIMEOUT},
        {Behaviour::MismatchedOriginate, LONG_TIMEOUT},
    };
    for (const Case& c : cases) {
        // The trace prints the enumerator's number: 5, for example, is Stratum16.
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        NtpResponder server({c.behaviour});
        EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(server.EndPoint(), c.timeout), NtpError);
        // One request per call: GetNetworkTime does not retry by itself, that is left to the query
        // built on it.
        EXPECT_EQ(server.RequestCount(), 1u);
    }
}

TEST(NetworkTime, NoServerOnThePortFails) {
    const IpEndPoint nobody{0x7F000001u, ClosedPort()};
    // The test accepts a reported socket error and an expired wait alike, since both must surface
    // as NtpError; the short limit bounds the second case.
    EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(nobody, SHORT_TIMEOUT), NtpError);
}

TEST(NetworkTime, MissingEndpointOrBadTimeoutIsAnArgumentError) {
    // Written as try/catch because EXPECT_THROW checks the type alone, and here the message must
    // be exactly the parameter name.
    try {
        NetworkTimeUtility::GetNetworkTime(std::nullopt, LONG_TIMEOUT);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ipEndPoint");
    }
    NtpResponder server;
    EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(server.EndPoint(), 0.0f), std::invalid_argument);
    // NaN compares false with every number, so a plain "not positive" comparison would let it
    // through.
    EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(server.EndPoint(), std::nanf("")), std::invalid_argument);
    // Both bad time-outs must be refused before a packet leaves. The endpoint is valid here, so a
    // request sent too early would be counted.
    EXPECT_EQ(server.RequestCount(), 0u);
    // A huge time-out is capped, not overflowed; the answer ends the wait anyway.
    EXPECT_GT(NetworkTimeUtility::GetNetworkTime(server.EndPoint(), 1e30f), TICKS_2024);
}

TEST(NetworkTime, CancellingEndsAPendingReceive) {
    NtpResponder server({Behaviour::Silence});
    std::stop_source cancel;
    // The future is declared after server and cancel, which the lambda holds by reference. A
    // future from std::async waits in its destructor, so even an early return at the ASSERT cannot
    // leave the worker with dangling references.
    auto exchange = std::async(std::launch::async, [&] {
        NetworkTimeUtility::GetNetworkTime(server.EndPoint(), LONG_TIMEOUT, cancel.get_token());
    });
    // Cancelling before the request has arrived could hit the check made ahead of sending, which
    // is the next test's case.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    cancel.request_stop();
    // get() rethrows on this thread the exception that ended the worker.
    EXPECT_THROW(exchange.get(), NtpCancelled);
}

TEST(NetworkTime, AlreadyCancelledSendsNothing) {
    NtpResponder server;
    std::stop_source cancel;
    cancel.request_stop();
    EXPECT_THROW(NetworkTimeUtility::GetNetworkTime(server.EndPoint(), LONG_TIMEOUT, cancel.get_token()),
                 NtpCancelled);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HostResolution, NumericAndLocalNamesResolveToIPv4WithThePort) {
    const auto numeric = NetworkTimeUtility::GetHostIPsAsync("127.0.0.1", 4123);
    ASSERT_TRUE(numeric);
    // The address is a host-order integer: 0x7F000001 is 127.0.0.1.
    EXPECT_EQ(*numeric, (std::vector<IpEndPoint>{{0x7F000001u, 4123}}));

    const auto local = NetworkTimeUtility::GetHostIPsAsync("localhost", 123);
    ASSERT_TRUE(local);
    // A system may map localhost to several addresses, so the test looks for the loopback one
    // instead of comparing whole lists.
    EXPECT_NE(std::find(local->begin(), local->end(), IpEndPoint{0x7F000001u, 123}), local->end());

    EXPECT_FALSE(NetworkTimeUtility::GetHostIPsAsync("", 123));
}

TEST(HostResolution, CancelledLookupGivesNone) {
    std::stop_source cancel;
    // The stop is requested before the call, so even a name that would resolve must give no list.
    cancel.request_stop();
    EXPECT_FALSE(NetworkTimeUtility::GetHostIPsAsync("localhost", 123, cancel.get_token()));
}

TEST(IpEndPointText, FormatsAndParsesDottedQuads) {
    EXPECT_EQ((IpEndPoint{0x7F000001u, 123}).ToString(), "127.0.0.1:123");
    EXPECT_EQ(IpEndPoint::Parse("10.1.2.3", 9), (IpEndPoint{0x0A010203u, 9}));
    // Parse does no name lookup: a host name gives no value, and neither does text with a fifth
    // quad.
    EXPECT_FALSE(IpEndPoint::Parse("pool.ntp.org", 123));
    EXPECT_FALSE(IpEndPoint::Parse("1.2.3.4.5", 123));
}

}  // namespace
