/*
 * Stores event bodies and a few key-value pairs through one SQLite connection that the constructor
 * opens and sets up. A sender works in a cycle: Add appends a row, Peek reads the oldest rows
 * without deleting them, and Remove deletes exactly those once they are done with. When opening or
 * setup fails, db stays null and the public methods return empty results instead of failing. Those
 * methods hold the mutex for their whole run, so one thread's transaction takes in no other
 * thread's insert, and the error text read for a log line belongs to the call that failed.
 */
#include "src/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include "src/core/DevLog.h"

namespace {
constexpr const char* CATEGORY = "DeltaDNA";

// Owns one prepared statement for a scope. A failed prepare leaves s null, which callers test
// through the bool operator; finalizing null does nothing. SQLite refuses to close a connection
// that still has unfinalized statements, so none may outlive db.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};
}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        DevLog::LogError(CATEGORY, "The analytics outbox could not be opened: {0}", {sqlite3_errmsg(db)});
        // SQLite hands out a connection object even when opening fails, so it has to be closed,
        // but only after its error text has been read.
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with normal syncing: an insert costs no flush to disk, and a crash loses no committed row.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") ||
        !Exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT "
              "NULL);") ||
        !Exec("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);")) {
        // Logged before the close because LogFailure reads the error from db.
        LogFailure("prepared");
        sqlite3_close(db);
        db = nullptr;
    }
}

AnalyticsOutbox::~AnalyticsOutbox() {
    sqlite3_close(db);
}

bool AnalyticsOutbox::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void AnalyticsOutbox::LogFailure(const char* what) {
    DevLog::LogError(CATEGORY, "The analytics outbox could not be {0}: {1}", {what, sqlite3_errmsg(db)});
}

bool AnalyticsOutbox::Add(const std::string& body) {
    std::lock_guard lock(mutex);
    if (!db) return false;
    Statement st(db, "INSERT INTO events (body) VALUES (?1);");
    if (!st || sqlite3_bind_text(st.s, 1, body.data(), int(body.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_step(st.s) != SQLITE_DONE) {
        LogFailure("written");
        return false;
    }
    return true;
}

std::vector<AnalyticsOutbox::Row> AnalyticsOutbox::Peek(int limit) {
    std::lock_guard lock(mutex);
    std::vector<Row> rows;
    if (!db) return rows;
    Statement st(db, "SELECT id, body FROM events ORDER BY id LIMIT ?1;");
    if (!st) return rows;
    sqlite3_bind_int(st.s, 1, limit);
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1));
        rows.push_back({sqlite3_column_int64(st.s, 0), text ? text : ""});
    }
    return rows;
}

// Ids come from an AUTOINCREMENT key and are not reused, so rows peeked earlier cannot match an
// event added since, even after Clear. The transaction groups the deletes into a single commit.
void AnalyticsOutbox::Remove(const std::vector<Row>& rows) {
    std::lock_guard lock(mutex);
    if (!db || rows.empty()) return;
    Exec("BEGIN;");
    Statement st(db, "DELETE FROM events WHERE id = ?1;");
    for (const Row& row : rows) {
        if (!st) break;
        sqlite3_bind_int64(st.s, 1, row.id);
        sqlite3_step(st.s);
        // A stepped statement must be reset before it can take the next id.
        sqlite3_reset(st.s);
    }
    if (!Exec("COMMIT;")) LogFailure("updated");
}

void AnalyticsOutbox::Clear() {
    std::lock_guard lock(mutex);
    if (db && !Exec("DELETE FROM events;")) LogFailure("emptied");
}

int64_t AnalyticsOutbox::Count() {
    std::lock_guard lock(mutex);
    if (!db) return 0;
    Statement st(db, "SELECT COUNT(*) FROM events;");
    return st && sqlite3_step(st.s) == SQLITE_ROW ? sqlite3_column_int64(st.s, 0) : 0;
}

std::optional<std::string> AnalyticsOutbox::GetValue(const std::string& key) {
    std::lock_guard lock(mutex);
    if (!db) return std::nullopt;
    Statement st(db, "SELECT value FROM meta WHERE key = ?1;");
    if (!st) return std::nullopt;
    sqlite3_bind_text(st.s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    // An empty optional tells a key that was never set from one stored with an empty value.
    if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    return std::string(text ? text : "");
}

void AnalyticsOutbox::SetValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    if (!db) return;
    Statement st(db, "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2);");
    if (!st) return;
    sqlite3_bind_text(st.s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_DONE) LogFailure("written");
}
