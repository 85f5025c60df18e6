#pragma once
// Events waiting for the collector, kept in an SQLite file so that nothing is lost offline or in a crash:
// an event is written before anyone tries to send it and removed only once the collector has accepted
// it. Also holds the client's few lasting values (the user id). One connection, guarded; safe from any
// thread. A file that cannot be opened is logged and the outbox then keeps nothing.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class AnalyticsOutbox {
public:
    struct Row {
        int64_t id = 0;
        std::string body;
    };

    explicit AnalyticsOutbox(const std::string& path);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    bool IsOpen() const { return db != nullptr; }
    bool Add(const std::string& body);
    // The oldest rows first.
    std::vector<Row> Peek(int limit);
    void Remove(const std::vector<Row>& rows);
    void Clear();
    int64_t Count();

    std::optional<std::string> GetValue(const std::string& key);
    void SetValue(const std::string& key, const std::string& value);

private:
    bool Exec(const char* sql);
    void LogFailure(const char* what);

    std::mutex mutex;
    sqlite3* db = nullptr;
};
