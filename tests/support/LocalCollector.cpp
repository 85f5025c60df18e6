/*
 * Runs a small HTTP server on one thread, over plain sockets. The constructor reserves a port,
 * Listen starts the thread, and Serve takes one connection at a time and gives it to Handle, which
 * reads the request, picks a reply and records what came in. The mutex guards the script and the
 * recorded requests, which the test and server threads share. Polls are short so that the server
 * thread soon notices the stopping flag.
 */
#include "tests/support/LocalCollector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace engine::testing {

namespace {
constexpr auto LIMIT = std::chrono::seconds(10);
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + LIMIT;
    // The condition is tested before the deadline, so one that already holds returns true without
    // sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

LocalCollector::LocalCollector() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname below reads back which one it
    // chose.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
}

LocalCollector::~LocalCollector() {
    // Set before the join, or Serve would not leave its loop. The socket is closed only after the
    // thread has ended, since the thread polls it. If Listen was not called there is no thread to
    // join.
    stopping = true;
    if (server.joinable()) server.join();
    ::close(fd);
}

std::string LocalCollector::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LocalCollector::Listen() {
    if (::listen(fd, 16) != 0) throw std::runtime_error("listen");
    server = std::thread([this] { Serve(); });
}

void LocalCollector::Script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex);
    // Replaces whatever is left of an earlier script instead of adding to it.
    script.assign(replies.begin(), replies.end());
}

std::vector<std::string> LocalCollector::Bodies() {
    std::lock_guard lock(mutex);
    // Returns a copy made under the lock, as the server thread may append at any moment.
    return bodies;
}

std::vector<std::string> LocalCollector::Headers() {
    std::lock_guard lock(mutex);
    return headers;
}

int LocalCollector::Requests() {
    std::lock_guard lock(mutex);
    return int(bodies.size());
}

bool LocalCollector::WaitForRequests(int n) {
    std::unique_lock lock(mutex);
    // The predicate is checked before waiting, so requests that arrived earlier count and a
    // notification sent before this call is not missed.
    return arrived.wait_for(lock, LIMIT, [&] { return int(bodies.size()) >= n; });
}

void LocalCollector::Serve() {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        // A timeout and an error both go back to the loop condition, so stopping is looked at
        // about every 20 ms while idle.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Handle(connection);
        ::close(connection);
    }
}

void LocalCollector::Handle(int connection) {
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    const auto end = std::chrono::steady_clock::now() + LIMIT;
    char buffer[4096];
    while (!stopping && std::chrono::steady_clock::now() < end) {
        // The 4 is the blank line that ends the headers. With headerEnd at 100 and a length of 20,
        // the request is complete at 124 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // The client closed the connection or the read failed before the request was complete, so
        // it is not recorded and uses up no scripted reply.
        if (n <= 0) return;
        data.append(buffer, size_t(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // The name is matched in exactly this case, and its 16 characters are skipped to reach
            // the number. A match beyond headerEnd belongs to the body and is ignored. Without the
            // header, length stays 0 and the body is recorded as empty.
            const size_t at = data.find("Content-Length: ");
            if (at != std::string::npos && at < headerEnd) length = size_t(std::atol(data.c_str() + at + 16));
        }
    }
    // Reached when time ran out or the collector is stopping. Without complete headers nothing is
    // recorded, but a request with only part of its body still goes on.
    if (headerEnd == std::string::npos) return;
    Reply reply = Reply::Ok;
    {
        std::lock_guard lock(mutex);
        if (!script.empty()) {
            reply = script.front();
            script.pop_front();
        }
    }
    const char* text = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if (reply == Reply::ServerError)
        text = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if (reply == Reply::Malformed) text = "this is not a reply\r\n\r\n";
    // Kept before the reply goes out, so a client that has its answer finds its request here.
    {
        std::lock_guard lock(mutex);
        // Both lists grow under one lock, so the same index in each belongs to the same request.
        headers.push_back(data.substr(0, headerEnd));
        bodies.push_back(data.substr(headerEnd + 4, length));
    }
    arrived.notify_all();
    ::send(connection, text, std::char_traits<char>::length(text), MSG_NOSIGNAL);
}

}  // namespace engine::testing
