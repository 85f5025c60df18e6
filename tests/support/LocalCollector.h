#pragma once
// A tiny HTTP collector on 127.0.0.1 for tests of network clients. Its port is reserved at once, but it
// answers only after Listen(): until then connections are refused, as from a collector that is down.
// Each request's body is kept; replies follow a script (then 200). Every wait is bounded.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

class LocalCollector {
public:
    enum class Reply { Ok, ServerError, Malformed };

    LocalCollector();
    ~LocalCollector();

    int Port() const { return port; }
    std::string Url(const std::string& path = "/collect") const;
    void Listen();
    // Replies for the next requests, in order; 200 once they are used up.
    void Script(std::vector<Reply> replies);

    std::vector<std::string> Bodies();
    // The raw header block of every request.
    std::vector<std::string> Headers();
    int Requests();
    // Waits (at most ten seconds) until at least n requests have arrived.
    bool WaitForRequests(int n);

private:
    void Serve();
    void Handle(int connection);

    int fd = -1;
    int port = 0;
    std::thread server;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Reply> script;
    std::vector<std::string> bodies;
    std::vector<std::string> headers;
};

// Polls `condition` until it holds, for at most ten seconds of real time (for work on other threads).
bool WaitFor(const std::function<bool()>& condition);

}  // namespace engine::testing
