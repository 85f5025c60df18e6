/*
 * Answers NTP requests on a loopback UDP socket from its own thread, with replies spoilt as the
 * script says. Serve waits on the socket and on a pipe; for a request it records the packet, picks
 * the behaviour, builds a correct reply, damages it if told to and sends it. The mutex guards the
 * script, the transmit time and the records shared with the test thread, while the sockets and the
 * pipe are set before the thread starts and closed after it has ended.
 */
#include "tests/time/NtpResponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

int BindLoopback(uint16_t* boundPort) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("responder socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so responders can run side by side; getsockname
    // then reads the choice back.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Null is allowed for a caller that has no use for the number, such as the second socket.
    if (boundPort) *boundPort = ntohs(addr.sin_port);
    return fd;
}

// Writes the highest byte first, as NTP requires: 0xE93C7F00 becomes E9 3C 7F 00.
void Put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Shared by the responders of the process, which makes arrival numbers from different servers
// comparable. Incremented before use, so the first request gets 1.
std::atomic<uint64_t> arrivalSequence{0};

}  // namespace

NtpResponder::NtpResponder(std::vector<Behaviour> s) : script(s.begin(), s.end()) {
    sock = BindLoopback(&port);
    otherSock = BindLoopback(nullptr);
    if (::pipe2(stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Started last, because Serve uses the sockets and the pipe from its first step.
    thread = std::thread([this] { Serve(); });
}

NtpResponder::~NtpResponder() {
    // One byte in the pipe wakes the poll in Serve, which otherwise waits without limit. The join
    // must come before the closes, since the thread uses these descriptors until it returns.
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(stopPipe[1], &byte, 1);
    thread.join();
    ::close(sock);
    ::close(otherSock);
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
}

void NtpResponder::SetScript(std::vector<Behaviour> s) {
    // Takes effect from the next request; requests already recorded are kept.
    std::lock_guard lock(mutex);
    script.assign(s.begin(), s.end());
}

std::vector<ntp::Packet> NtpResponder::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

size_t NtpResponder::RequestCount() const {
    std::lock_guard lock(mutex);
    return requests.size();
}

bool NtpResponder::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex);
    // The wait releases the mutex so that Serve can add requests, and checks the count before
    // sleeping, so an arrival before the call is not missed. On time-out the result is the
    // condition's last value.
    return requestArrived.wait_for(lock, limit, [&] { return requests.size() >= count; });
}

std::vector<uint64_t> NtpResponder::Arrivals() const {
    std::lock_guard lock(mutex);
    return arrivals;
}

// The caller must hold the mutex, as Serve does. With the script {Short, Stratum0} the replies are
// Short, Stratum0, Stratum0 and so on; an empty script gives good answers.
Behaviour NtpResponder::Next() {
    if (script.empty()) return Behaviour::Good;
    Behaviour b = script.front();
    if (script.size() > 1) script.pop_front();
    return b;
}

void NtpResponder::Serve() {
    for (;;) {
        pollfd fds[2] = {{sock, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // A failed wait, for example one interrupted by a signal, is simply repeated.
        if (::poll(fds, 2, -1) < 0) continue;
        // Looked at before the socket, so a waiting request cannot delay the shutdown.
        if (fds[1].revents != 0) return;
        if (fds[0].revents == 0) continue;

        uint8_t in[512];
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(sock, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) continue;

        // Holds 48 bytes whatever arrives: a shorter datagram is padded with zeros, a longer one
        // is cut.
        ntp::Packet request{};
        for (size_t i = 0; i < request.size() && i < static_cast<size_t>(n); ++i)
            request[i] = in[i];

        Behaviour behaviour;
        ntp::Timestamp t;
        {
            // Recording, waking the waiters and choosing the behaviour form one locked step, done
            // before the reply goes out. A client that has its answer therefore finds its request
            // already counted. The transmit time is copied here so that sending needs no lock.
            std::lock_guard lock(mutex);
            requests.push_back(request);
            arrivals.push_back(++arrivalSequence);
            requestArrived.notify_all();
            behaviour = Next();
            t = transmit;
        }

        ntp::Packet reply{};
        reply[0] = (0u << 6) | (4u << 3) | 4u;  // no leap warning, version 4, server
        reply[1] = 2;                           // stratum
        for (int i = 0; i < 8; ++i)
            reply[24 + i] = request[40 + i];  // originate = our transmit
        Put32(reply.data() + 40, t.seconds);
        Put32(reply.data() + 44, t.fraction);
        size_t length = reply.size();
        int sendSock = sock;

        switch (behaviour) {
            case Behaviour::Good:
                break;
            case Behaviour::Silence:
                // Goes on with the outer loop and so skips the send below.
                continue;
            case Behaviour::Short:
                // One byte less than the 48-byte header.
                length = 47;
                break;
            case Behaviour::WrongMode:
                // Mode 3 is a client packet; the version stays 4.
                reply[0] = (4u << 3) | 3u;
                break;
            case Behaviour::Stratum0:
                reply[1] = 0;
                break;
            case Behaviour::Stratum16:
                reply[1] = 16;
                break;
            case Behaviour::LeapAlarm:
                // Leap value 3 is the sign for a clock that is not synchronised.
                reply[0] = (3u << 6) | (4u << 3) | 4u;
                break;
            case Behaviour::ZeroTransmit:
                for (int i = 40; i < 48; ++i)
                    reply[i] = 0;
                break;
            case Behaviour::MismatchedOriginate:
                // Flips the lowest bit of the last originate byte, the smallest possible
                // difference from the request.
                reply[31] ^= 0x01;
                break;
            case Behaviour::OtherPeer:
                // The content stays correct, but the packet leaves from another port, so its
                // sender is not the endpoint that was asked.
                sendSock = otherSock;
                break;
        }
        ::sendto(sendSock, reply.data(), length, 0, reinterpret_cast<sockaddr*>(&from), fromLen);
    }
}
