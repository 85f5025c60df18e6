/*
 * Sends one JSON body with libcurl and waits for the outcome on the calling thread. Each call
 * creates and frees its own handle, so calls share only the one-time library setup. The reply body
 * is thrown away; the caller gets the status, or an error text when the transfer failed.
 */
#include "src/analytics/HttpPost.h"

#include <curl/curl.h>

#include <algorithm>

namespace {

void GlobalInit() {
    // A function-local static runs the setup once, even when several threads arrive together.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    // Must report the full size: curl treats a smaller number as a write error and fails the
    // transfer.
    return size * count;
}

int AbortWhenStopping(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl abort the transfer, which then ends as not reached.
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

HttpPostResult HttpPostJson(const std::string& url, const std::string& body,
                            const std::string& environmentKey, double timeoutSeconds,
                            const std::atomic<bool>& stopping) {
    GlobalInit();
    HttpPostResult out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "no HTTP client";
        return out;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (!environmentKey.empty())
        headers = curl_slist_append(headers, ("X-Environment-Key: " + environmentKey).c_str());
    const long timeoutMs = long(timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Setting this makes the request a POST. curl keeps the pointer without copying, so body must
    // live until the transfer ends; the size is given separately so curl need not look for a
    // terminating zero.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most 10 seconds of the whole: a 20 s timeout gives 10000 ms here, a 5 s
    // one gives 5000 ms.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    // curl calls the progress function only while NOPROGRESS is 0, so aborting on stop depends on
    // this line.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stopping));
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An error status such as 500 still counts as reached, so the caller has to check status as
    // well.
    out.reached = result == CURLE_OK;
    if (!out.reached) out.error = curl_easy_strerror(result);
    return out;
}
