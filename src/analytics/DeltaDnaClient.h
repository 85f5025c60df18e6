#pragma once
// Our own DeltaDNA client: game events and transactions become JSON events ("eventName", "userID",
// "sessionID", "eventTimestamp", "eventParams"), are written to the outbox first and are posted in
// batches ({"eventList": [...]}) to the collect URL by one worker thread, with a doubling wait after each
// failure. Only an HTTP 2xx reply removes a batch; anything else (no answer, an error status, a reply that
// is not HTTP) keeps it for the next try. Nothing is recorded or sent unless started, and the game's
// frame never waits on the network: recording is one local insert. Stop ends the worker within about a
// second (a running request is aborted) and empties the outbox; Shutdown ends it and keeps the outbox.
// The outbox file and the player's id are made at the first start, so a player who never consents leaves
// nothing of the kind behind.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "src/analytics/AnalyticsOutbox.h"
#include "src/analytics/DeltaDnaSettings.h"

struct DeltaDnaClientConfig {
    std::string collectUrl;
    std::string environmentKey;
    int batchSize = 50;
    double retryFirstSeconds = 2;
    double retryMaxSeconds = 300;
    double requestTimeoutSeconds = 20;
    std::string outboxPath;

    // From the settings asset, with the outbox in the application's data folder.
    static DeltaDnaClientConfig From(const DeltaDnaSettings& settings);
};

class DeltaDnaClient {
public:
    explicit DeltaDnaClient(DeltaDnaClientConfig config);
    ~DeltaDnaClient();
    DeltaDnaClient(const DeltaDnaClient&) = delete;
    DeltaDnaClient& operator=(const DeltaDnaClient&) = delete;

    void SetLoggingLevel(DeltaDnaLogLevel level) { logLevel = level; }
    DeltaDnaLogLevel LoggingLevel() const { return logLevel; }

    // Begins a session and the sending; events left from an earlier run are sent too.
    void Start();
    // Consent withdrawn: ends the sending and deletes every event not yet delivered.
    void Stop();
    // The application ends: ends the sending, keeps the outbox.
    void Shutdown();
    bool IsStarted() const { return started; }

    // Ignored unless started.
    void RecordEvent(const std::string& eventName, const nlohmann::ordered_json& params);
    // Asks the collector to delete the player's data: unsent events are dropped and the request is queued.
    void ForgetMe();

    // The amount in the smallest unit of the currency, as the collector expects (cents for EUR, yen
    // for JPY).
    static int64_t ConvertCurrency(const std::string& code, double amount);

    const std::string& UserId() const { return userId; }
    const std::string& SessionId() const { return sessionId; }
    // Events recorded and not yet accepted by the collector (0 when there is no outbox).
    int64_t PendingEvents();
    // Requests made, and those that failed (for diagnostics and tests).
    int Requests() const { return requests; }
    int FailedRequests() const { return failedRequests; }

private:
    // Opens the outbox; with `create` false only an outbox that already exists.
    bool OpenOutbox(bool create);
    void Run();
    // True when the collector accepted the batch.
    bool Post(const std::string& url, const std::string& body);
    void EndWorker();
    void Log(DeltaDnaLogLevel level, const std::string& message) const;
    static std::string NewUuid();
    static std::string Timestamp();

    DeltaDnaClientConfig config;
    std::unique_ptr<AnalyticsOutbox> outbox;
    std::atomic<DeltaDnaLogLevel> logLevel{DeltaDnaLogLevel::Error};
    std::string userId;
    std::string sessionId;
    bool started = false;

    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::atomic<int> failedRequests{0};
};
