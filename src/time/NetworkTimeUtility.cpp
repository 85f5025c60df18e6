/*
 * Asks a time server for the time over UDP and resolves server names, with waits that a stop token
 * can end. An exchange opens its own socket, sends a request carrying a random timestamp, waits
 * for one datagram, and accepts it only if the sender and the parsed reply pass their checks.
 * Cancellation reaches the poll call through an event descriptor watched beside the socket. Name
 * lookup runs on a detached thread that shares a small locked state with the waiting caller, so
 * either side may finish first.
 */
#include "src/time/NetworkTimeUtility.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "src/time/NtpPacket.h"

namespace {

// Room for a reply with extension fields or a MAC; anything beyond 48 bytes is not read.
constexpr size_t RECEIVE_BUFFER_SIZE = 512;

// Owns one descriptor and closes it once, which is why copying is deleted. A negative value from a
// failed call is held but not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Takes the error code as an argument, so building the message cannot overwrite errno first.
[[noreturn]] void ThrowSystem(const char* what, int error) {
    throw NtpError(std::string(what) + ": " + std::strerror(error));
}

sockaddr_in ToSockaddr(const IpEndPoint& endPoint) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(endPoint.address);
    addr.sin_port = htons(endPoint.port);
    return addr;
}

// Joins two 32-bit draws into 64 bits. Zero is drawn again because it would match a reply whose
// originate field was left empty.
ntp::Timestamp RandomTransmit() {
    std::random_device device;
    uint64_t raw = 0;
    while (raw == 0)
        raw = (uint64_t{device()} << 32) | device();
    return ntp::Timestamp::FromRaw(raw);
}

// Waits until the socket is readable; throws on cancellation or when the deadline passes.
void WaitReadable(int socketFd, int cancelFd, std::chrono::steady_clock::time_point deadline, float timeout) {
    for (;;) {
        // Recomputed on each pass, so an interrupted poll does not extend the deadline.
        // GetNetworkTime caps the time at a day, 86,400,000 ms, which fits an int.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Round up so a sub-millisecond remainder still waits instead of spinning.
        const int waitMs = left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
        std::array<pollfd, 2> fds{{{socketFd, POLLIN, 0}, {cancelFd, POLLIN, 0}}};
        const int ready = ::poll(fds.data(), fds.size(), waitMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            ThrowSystem("poll", errno);
        }
        // Tested before the socket, so cancellation wins when both are ready.
        if (fds[1].revents != 0) throw NtpCancelled();
        // Error events count as ready too; the receive call that follows then reports the socket's
        // error.
        if (fds[0].revents != 0) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            throw NtpError("no answer within " + std::to_string(timeout) + " s");
        }
    }
}

// Shared by the lookup thread and the waiting caller, and kept alive by whichever finishes last.
// Both finished and result are guarded by mutex.
struct Resolution {
    std::mutex mutex;
    std::condition_variable_any done;
    bool finished = false;
    std::optional<std::vector<IpEndPoint>> result;
};

std::optional<std::vector<IpEndPoint>> ResolveBlocking(const std::string& host, uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type keeps the resolver from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return std::nullopt;
    std::vector<IpEndPoint> endPoints;
    for (const addrinfo* it = list; it != nullptr; it = it->ai_next) {
        if (it->ai_family != AF_INET || it->ai_addr == nullptr) continue;
        const auto* addr = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
        // The lookup was made without a service, so the caller's port is filled in here.
        endPoints.push_back({ntohl(addr->sin_addr.s_addr), port});
    }
    ::freeaddrinfo(list);
    if (endPoints.empty()) return std::nullopt;
    return endPoints;
}

}  // namespace

int64_t NetworkTimeUtility::GetNetworkTime(const std::optional<IpEndPoint>& ipEndPoint, float timeout,
                                           std::stop_token cancel) {
    if (!ipEndPoint) throw std::invalid_argument("ipEndPoint");
    // Written as a negated comparison so that NaN is refused too; the second test refuses
    // infinity.
    if (!(timeout > 0.0f) || !std::isfinite(timeout)) throw std::invalid_argument("timeout");

    FileDescriptor cancelFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (cancelFd.Get() < 0) ThrowSystem("eventfd", errno);
    // Declared after the descriptor it writes to, so it is unregistered before that closes.
    std::stop_callback onCancel(cancel, [fd = cancelFd.Get()] {
        // Nothing reads the counter back, so the descriptor stays readable and a later poll also
        // sees the cancellation. If stop was already requested, this runs while the callback is
        // being constructed.
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
    });
    if (cancel.stop_requested()) throw NtpCancelled();

    FileDescriptor sock(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (sock.Get() < 0) ThrowSystem("socket", errno);
    const sockaddr_in peer = ToSockaddr(*ipEndPoint);
    // A connected socket only takes datagrams from the peer and reports its ICMP errors.
    if (::connect(sock.Get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        ThrowSystem("connect", errno);
    }

    const ntp::Timestamp sent = RandomTransmit();
    const ntp::Packet request = ntp::BuildRequest(sent);
    const ssize_t sentBytes = ::send(sock.Get(), request.data(), request.size(), 0);
    if (sentBytes < 0) ThrowSystem("send", errno);
    if (static_cast<size_t>(sentBytes) != request.size()) throw NtpError("short send");

    // Started after the send, so both the deadline and the measured exchange time leave out the
    // socket set-up.
    const auto t0 = std::chrono::steady_clock::now();
    // Capped at a day so a wild setting cannot overflow the clock arithmetic.
    const auto allowed = std::chrono::duration<double>(std::min(static_cast<double>(timeout), 86'400.0));
    const auto deadline = t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(allowed);

    std::array<uint8_t, RECEIVE_BUFFER_SIZE> buffer{};
    ssize_t received = -1;
    sockaddr_in from{};
    // Poll can report a datagram that is gone by the time it is read. The non-blocking receive
    // then fails with EAGAIN and the wait resumes against the same deadline. An empty datagram
    // gives 0, ends the loop and is later refused as too short.
    while (received < 0) {
        WaitReadable(sock.Get(), cancelFd.Get(), deadline, timeout);
        socklen_t fromLength = sizeof from;
        received = ::recvfrom(sock.Get(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                              reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            ThrowSystem("receive", errno);
        }
    }
    const auto t1 = std::chrono::steady_clock::now();

    // Both sides are in network byte order, so they compare without conversion.
    if (from.sin_family != AF_INET || from.sin_addr.s_addr != peer.sin_addr.s_addr ||
        from.sin_port != peer.sin_port) {
        throw NtpError("reply from another peer");
    }
    const ntp::Reply reply = ntp::ParseReply(buffer.data(), static_cast<size_t>(received), sent);
    if (reply.check != ntp::ReplyCheck::Ok) throw NtpError(ntp::ToString(reply.check));

    // Counts in 100 ns ticks: an exchange of 30 ms gives 300,000, of which ReplyToTicks adds half,
    // 150,000.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(t1 - t0);
    return ntp::ReplyToTicks(reply.transmit, elapsed.count());
}

std::optional<std::vector<IpEndPoint>> NetworkTimeUtility::GetHostIPsAsync(const std::string& ntpServer,
                                                                           uint16_t port,
                                                                           std::stop_token cancel) {
    // A numeric address needs no lookup and is returned even when cancellation was already
    // requested.
    if (auto numeric = IpEndPoint::Parse(ntpServer, port)) return std::vector<IpEndPoint>{*numeric};
    if (ntpServer.empty() || cancel.stop_requested()) return std::nullopt;

    // getaddrinfo cannot be interrupted, so it runs detached; a cancelled caller leaves it to finish
    // on its own and drop its answer.
    auto state = std::make_shared<Resolution>();
    // Captures by value, since the caller may have returned before the lookup ends.
    std::thread([state, ntpServer, port] {
        // Done outside the lock, because a waiter must retake the mutex before it can return on
        // cancellation.
        auto result = ResolveBlocking(ntpServer, port);
        std::lock_guard lock(state->mutex);
        state->result = std::move(result);
        state->finished = true;
        state->done.notify_all();
    }).detach();

    std::unique_lock lock(state->mutex);
    // The wait returns the value of finished, so an answer that arrived before the stop request is
    // still used.
    if (!state->done.wait(lock, cancel, [&] { return state->finished; })) return std::nullopt;
    return std::move(state->result);
}
