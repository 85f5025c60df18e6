// The browser's HTTP: the page's fetch, waited for on the client's worker thread (the collector must
// allow the page's origin).
#include <emscripten/fetch.h>

#include <cstring>

#include "src/analytics/HttpPost.h"

// Makes one synchronous fetch and maps its outcome to the same result as the curl version: any
// HTTP status counts as reached, and status 0 means no answer came.
HttpPostResult HttpPostJson(const std::string& url, const std::string& body,
                            const std::string& environmentKey, double timeoutSeconds,
                            const std::atomic<bool>& stopping) {
    HttpPostResult out;
    if (stopping.load()) {
        out.error = "stopping";
        return out;
    }
    // rfind from position 0 is a prefix test. Without it the browser would resolve a relative
    // address against the page's own origin.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        out.error = "not an HTTP address";
        return out;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    // The synchronous flag holds the thread until the fetch ends, so the local headers array and
    // the caller's body stay alive for the whole request.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000.0);
    const char* headers[] = {"Content-Type", "application/json", "X-Environment-Key", environmentKey.c_str(),
                             nullptr};
    // The array holds name and value pairs up to the first null, so a null in the third place
    // drops the key header and leaves only the content type.
    if (environmentKey.empty()) headers[2] = nullptr;
    attr.requestHeaders = headers;
    attr.requestData = body.data();
    attr.requestDataSize = body.size();
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        out.error = "the request could not be made";
        return out;
    }
    out.status = fetch->status;
    out.reached = fetch->status != 0;
    if (!out.reached) out.error = "no answer";
    emscripten_fetch_close(fetch);
    return out;
}
