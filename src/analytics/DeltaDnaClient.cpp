/*
 * Queues events in the outbox and posts them in batches from a worker thread. RecordEvent writes a
 * row, sets pending and wakes Run, which peeks at the oldest rows, posts them as one body and
 * removes them only after a 2xx answer. The mutex guards pending and serves the condition
 * variable; the outbox does its own locking. Start must precede RecordEvent, which otherwise drops
 * the event. Stop ends the worker and deletes waiting events, while Shutdown leaves them for the
 * next run.
 */
#include "src/analytics/DeltaDnaClient.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "src/analytics/HttpPost.h"
#include "src/core/DevLog.h"

namespace {
constexpr const char* CATEGORY = "DeltaDNA";
constexpr const char* USER_ID_KEY = "userID";
}  // namespace

// The limits keep Run working with odd settings: a batch size of 0 becomes 1, and the first retry
// delay stays above zero because Run takes a backoff of 0 to mean no failure yet. The longest
// delay is never below the first.
DeltaDnaClientConfig DeltaDnaClientConfig::From(const DeltaDnaSettings& s) {
    DeltaDnaClientConfig c;
    c.collectUrl = s.EffectiveCollectUrl();
    c.environmentKey = s.environmentKey;
    c.batchSize = std::max(1, s.batchSize);
    c.retryFirstSeconds = std::max(0.001, double(s.retryFirstSeconds));
    c.retryMaxSeconds = std::max(c.retryFirstSeconds, double(s.retryMaxSeconds));
    c.requestTimeoutSeconds = std::max(0.1, double(s.requestTimeoutSeconds));
    c.outboxPath = (std::filesystem::path(engine::Application::PersistentDataPath()) / s.outboxFile).string();
    return c;
}

DeltaDnaClient::DeltaDnaClient(DeltaDnaClientConfig c) : config(std::move(c)) {}

// With create false a missing file stays missing, so counting or clearing does not make one. A new
// user id is made only when none is stored, so a stored one lasts between runs.
bool DeltaDnaClient::OpenOutbox(bool create) {
    if (outbox) return true;
    std::error_code ignored;
    if (!create && !std::filesystem::exists(config.outboxPath, ignored)) return false;
    outbox = std::make_unique<AnalyticsOutbox>(config.outboxPath);
    if (auto stored = outbox->GetValue(USER_ID_KEY)) {
        userId = *stored;
    } else if (create) {
        userId = NewUuid();
        outbox->SetValue(USER_ID_KEY, userId);
    }
    return true;
}

int64_t DeltaDnaClient::PendingEvents() {
    return OpenOutbox(false) ? outbox->Count() : 0;
}

DeltaDnaClient::~DeltaDnaClient() {
    // Destroying a thread that is still joinable would end the program.
    EndWorker();
}

void DeltaDnaClient::Log(DeltaDnaLogLevel level, const std::string& message) const {
    if (level < logLevel.load()) return;
    switch (level) {
        case DeltaDnaLogLevel::Error:
            DevLog::LogError(CATEGORY, message);
            break;
        case DeltaDnaLogLevel::Warning:
            DevLog::LogWarning(CATEGORY, message);
            break;
        default:
            DevLog::Log(CATEGORY, message);
            break;
    }
}

std::string DeltaDnaClient::NewUuid() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        // Never fails on a working system; fall back to the clock so an id still exists.
        const int64_t t = engine::DateTime::UtcNow().ticks;
        for (int i = 0; i < 16; ++i)
            b[i] = (unsigned char)(t >> ((i % 8) * 8)) ^ (unsigned char)(i * 37);
    }
    // Marks a version 4 UUID: a byte of 0xff becomes 0x4f here, and 0xbf in the variant byte
    // below.
    b[6] = (unsigned char)((b[6] & 0x0f) | 0x40);
    b[8] = (unsigned char)((b[8] & 0x3f) | 0x80);
    // Holds 36 characters and the closing zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::string DeltaDnaClient::Timestamp() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d.%03d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second(), now.Millisecond());
    return out;
}

int64_t DeltaDnaClient::ConvertCurrency(const std::string& code, double amount) {
    // ISO 4217 minor units; two for every code not listed.
    static const std::pair<const char*, int> exponents[] = {
        {"BIF", 0}, {"CLP", 0}, {"DJF", 0}, {"GNF", 0}, {"ISK", 0}, {"JPY", 0}, {"KMF", 0}, {"KRW", 0},
        {"PYG", 0}, {"RWF", 0}, {"UGX", 0}, {"UYI", 0}, {"VND", 0}, {"VUV", 0}, {"XAF", 0}, {"XOF", 0},
        {"XPF", 0}, {"BHD", 3}, {"IQD", 3}, {"JOD", 3}, {"KWD", 3}, {"LYD", 3}, {"OMR", 3}, {"TND", 3}};
    int exponent = 2;
    for (const auto& [c, e] : exponents)
        if (code == c) exponent = e;
    // Rounding matters: 19.99 * 100 is slightly below 1999 as a double and would be cut to 1998.
    // JPY 500 stays 500, and KWD 1.234 becomes 1234.
    return int64_t(std::llround(amount * std::pow(10.0, exponent)));
}

void DeltaDnaClient::Start() {
    if (started) return;
    OpenOutbox(true);
    started = true;
    // Must be reset before the worker starts, or Run would return at once.
    stopping = false;
    sessionId = NewUuid();
    {
        std::lock_guard lock(mutex);
        pending = true;  // the outbox may hold events of an earlier run
    }
    worker = std::thread([this] { Run(); });
    Log(DeltaDnaLogLevel::Info, "Started");
}

void DeltaDnaClient::EndWorker() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that Run cannot test the flag, miss the notification and then go
        // to sleep.
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
    started = false;
}

void DeltaDnaClient::Stop() {
    // Also without a running worker: events of an earlier run must not survive a withdrawal.
    EndWorker();
    // The worker has been joined by now, so no batch is being read or posted while the rows are
    // deleted.
    if (OpenOutbox(false)) outbox->Clear();
    Log(DeltaDnaLogLevel::Info, "Stopped; undelivered events deleted");
}

void DeltaDnaClient::Shutdown() {
    if (started) EndWorker();
}

void DeltaDnaClient::RecordEvent(const std::string& eventName, const nlohmann::ordered_json& params) {
    if (!started) return;
    nlohmann::ordered_json event;
    event["eventName"] = eventName;
    event["userID"] = userId;
    event["sessionID"] = sessionId;
    event["eventTimestamp"] = Timestamp();
    event["eventUUID"] = NewUuid();
    event["eventParams"] = params.is_null() ? nlohmann::ordered_json::object() : params;
    // Stored before the worker is woken; when the write fails there is nothing new to send, so
    // nobody is woken.
    if (!outbox->Add(event.dump())) return;
    {
        std::lock_guard lock(mutex);
        pending = true;
    }
    wake.notify_all();
}

void DeltaDnaClient::ForgetMe() {
    if (!started) return;
    // Clearing comes first, since afterwards it would delete the request as well.
    outbox->Clear();
    RecordEvent("ddnaForgetMe", nlohmann::ordered_json::object());
}

void DeltaDnaClient::Run() {
    using clock = std::chrono::steady_clock;
    double backoff = 0;
    auto nextTry = clock::now();
    while (true) {
        {
            std::unique_lock lock(mutex);
            // Sleeps out the retry delay. The predicate tests only stopping, so new events do not
            // cut the delay short.
            wake.wait_until(lock, nextTry, [&] { return stopping.load(); });
            if (stopping) return;
            wake.wait(lock, [&] { return stopping.load() || pending; });
            if (stopping) return;
            // Taken before reading the outbox, so an event added meanwhile sets it again.
            pending = false;
        }
        // Without a collector everything stays in the outbox.
        if (config.collectUrl.empty()) continue;
        const auto rows = outbox->Peek(config.batchSize);
        if (rows.empty()) continue;
        // The bodies are already JSON text, so rows A and B are simply joined as
        // {"eventList":[A,B]}.
        std::string body = "{\"eventList\":[";
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i) body += ',';
            body += rows[i].body;
        }
        body += "]}";
        if (Post(config.collectUrl, body)) {
            // If the program ends before this line, the rows are still stored and go out again
            // with the same eventUUID.
            outbox->Remove(rows);
            backoff = 0;
            nextTry = clock::now();
        } else {
            // With a first delay of 2 and a maximum of 10, repeated failures wait 2, 4, 8, 10 and
            // again 10 seconds.
            backoff = backoff == 0 ? config.retryFirstSeconds : std::min(backoff * 2, config.retryMaxSeconds);
            nextTry = clock::now() +
                      std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(backoff));
        }
        std::lock_guard lock(mutex);
        pending = true;  // more may wait, or the batch is tried again
    }
}

bool DeltaDnaClient::Post(const std::string& url, const std::string& body) {
    ++requests;
    const HttpPostResult result =
        HttpPostJson(url, body, config.environmentKey, config.requestTimeoutSeconds, stopping);
    const long status = result.status;
    // The URL and key are settings that may carry credentials: neither is ever logged.
    if (!result.reached) {
        ++failedRequests;
        Log(DeltaDnaLogLevel::Warning, "The collector could not be reached: " + result.error);
        return false;
    }
    // A redirect counts as a refusal too; returning false keeps the rows for another try.
    if (status < 200 || status >= 300) {
        ++failedRequests;
        Log(DeltaDnaLogLevel::Warning, "The collector refused a batch with status " + std::to_string(status));
        return false;
    }
    Log(DeltaDnaLogLevel::Debug, "Delivered a batch");
    return true;
}
