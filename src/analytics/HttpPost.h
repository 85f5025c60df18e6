#pragma once
// One JSON POST to the analytics collector, blocking the calling worker thread. Redirects are not
// followed; `stopping` turning true aborts a running request.
#include <atomic>
#include <string>

struct HttpPostResult {
    bool reached = false;  // an HTTP reply came back
    long status = 0;
    std::string error;  // why it was not reached; never holds the URL or the key
};

HttpPostResult HttpPostJson(const std::string& url, const std::string& body,
                            const std::string& environmentKey, double timeoutSeconds,
                            const std::atomic<bool>& stopping);
