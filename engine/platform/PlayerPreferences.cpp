/*
 * Keeps typed preferences in a map in memory and writes changes to an SQLite table on Save. Open
 * loads the whole table, so the getters read only memory. Setters and deletions change the map at
 * once and also record the change in pending_ or clearAll_, which Save replays in one transaction
 * and clears after the commit. A store has a database, lives in memory only, or is unavailable,
 * and Save acts differently in each state. Shared chooses between a store supplied by the caller
 * and a default opened on first use.
 */
#include "engine/platform/PlayerPreferences.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval "
    "TEXT)";
constexpr const char* SELECT_SQL = "SELECT key, kind, ival, fval, sval FROM prefs";
constexpr const char* UPSERT_SQL =
    "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM prefs";

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text must be fetched before its byte count, since fetching may convert the column and
    // change its length. Using the count keeps text with embedded zero bytes whole; NULL becomes
    // an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Holds a borrowed pointer: nothing here deletes it, so the caller must keep the store alive until
// the override is replaced or reset.
PlayerPreferences*& SharedOverride() {
    static PlayerPreferences* preferences = nullptr;
    return preferences;
}

}  // namespace

PlayerPreferences::PlayerPreferences(std::string path) {
    if (!path.empty()) Open(path);
}

// Closes without saving, so changes not yet passed through Save are lost.
PlayerPreferences::~PlayerPreferences() {
    Close();
}

void PlayerPreferences::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Works on a local handle and a local map, and touches the members only after the whole table has
// been read. A failed attempt therefore leaves an already open store and its values as they were.
bool PlayerPreferences::TryOpen(const std::string& path, int& code) {
    sqlite3* db = nullptr;
    const auto fail = [&](const std::string& what) {
        // SQLite usually hands back a handle even when opening fails, so that the error can be
        // read from it; a null handle means it could not allocate one.
        code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
        Log::Error("PlayerPreferences: " + what + " " + path + ": " +
                   (db ? sqlite3_errmsg(db) : "out of memory"));
        if (db) sqlite3_close(db);
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail("cannot open");
    sqlite3_busy_timeout(db, 1000);
    if (!Exec(db, CREATE_SQL)) return fail("cannot create the table in");

    std::map<std::string, Value> loaded;
    Statement select = Prepare(db, SELECT_SQL);
    if (!select) return fail("cannot read");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        // SQLite allows NULL in a primary key that is not an INTEGER one, so such a row can exist
        // although Save writes none.
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
        const std::string key = ColumnText(s, 0);
        const int64_t kind = sqlite3_column_int64(s, 1);
        Value v;
        if (kind == static_cast<int>(Kind::Int)) {
            const int64_t i = sqlite3_column_int64(s, 2);
            // The column holds 64 bits but the value is an int; a stored 3000000000 is skipped
            // with a warning instead of being cut down to a different number.
            if (i < INT_MIN || i > INT_MAX) {
                Log::Warning("PlayerPreferences: skipped an out-of-range integer under key " + key);
                continue;
            }
            v.kind = Kind::Int;
            v.intValue = static_cast<int>(i);
        } else if (kind == static_cast<int>(Kind::Float)) {
            v.kind = Kind::Float;
            v.floatValue = static_cast<float>(sqlite3_column_double(s, 3));
        } else if (kind == static_cast<int>(Kind::String)) {
            v.kind = Kind::String;
            v.stringValue = ColumnText(s, 4);
        } else {
            Log::Warning("PlayerPreferences: skipped a value of unknown kind under key " + key);
            continue;
        }
        loaded[key] = std::move(v);
    }
    // The loop also ends on an error. Accepting the rows read so far would pass off a partial load
    // as the full set.
    if (rc != SQLITE_DONE) return fail("cannot read");
    select.reset();

    Close();
    db_ = db;
    path_ = path;
    values_ = std::move(loaded);
    pending_.clear();
    clearAll_ = false;
    unavailable_ = false;
    return true;
}

namespace {

// Failures that say nothing about the file itself: another process holds it, or memory ran out.
bool IsTransient(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261,
    // and 261 & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_INTERRUPT;
}

// Renames the unusable store (and any journal beside it) to <path>.broken-<n> with the first free n.
bool SetAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".broken-" + std::to_string(n);
        // A rename can replace an existing file, so taken names are passed over: with .broken-1
        // present, this store becomes .broken-2.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(path, target, ec);
        if (ec) {
            Log::Error("PlayerPreferences: cannot set the broken store " + path + " aside: " + ec.message());
            return false;
        }
        // The side files must move along, because SQLite would take a journal left at the old name
        // as belonging to the fresh store.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::error_code journalError;
            if (fs::exists(fs::symlink_status(path + suffix, journalError)))
                fs::rename(path + suffix, target + suffix, journalError);
        }
        Log::Error("PlayerPreferences: the store " + path + " could not be used; it was kept as " + target +
                   " and a fresh store was made");
        return true;
    }
    Log::Error("PlayerPreferences: too many broken stores beside " + path + "; this one stays in place");
    return false;
}

int& FailedSaves() {
    static int count = 0;
    return count;
}

}  // namespace

bool PlayerPreferences::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error("PlayerPreferences: cannot open an empty path");
        return false;
    }
    int code = SQLITE_OK;
    if (TryOpen(path, code)) return true;
    std::error_code ec;
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    // Only a path that exists and failed for a lasting reason is set aside; a store merely locked
    // by another process must keep its name. The second attempt then creates a new file at the
    // freed path.
    if (present && !IsTransient(code) && SetAside(path) && TryOpen(path, code)) return true;
    if (!db_) {
        // Keep what is in memory, but never again pretend that a save reached the disk.
        path_ = path;
        unavailable_ = true;
    }
    return false;
}

int PlayerPreferences::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.intValue : defaultValue;
}

float PlayerPreferences::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.floatValue : defaultValue;
}

std::string PlayerPreferences::GetString(const std::string& key, std::string defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::String ? it->second.stringValue : defaultValue;
}

void PlayerPreferences::Put(const std::string& key, Value value) {
    // Copies first and moves second; the other order would store a moved-from value in the map.
    values_[key] = value;
    pending_[key] = std::move(value);
}

void PlayerPreferences::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = Kind::Int;
    v.intValue = value;
    Put(key, std::move(v));
}

void PlayerPreferences::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = Kind::Float;
    v.floatValue = value;
    Put(key, std::move(v));
}

void PlayerPreferences::SetString(const std::string& key, std::string value) {
    Value v;
    v.kind = Kind::String;
    v.stringValue = std::move(value);
    Put(key, std::move(v));
}

bool PlayerPreferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

// The deletion is recorded even for a key that is not in memory; deleting an absent row is no
// error in SQLite.
void PlayerPreferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    pending_[key] = std::nullopt;
}

// Earlier pending changes are dropped because the clear overrides them, while later ones are
// applied after it. Setting a, calling DeleteAll and setting b leaves only b in the table after
// Save.
void PlayerPreferences::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

// Must run inside the transaction opened by SaveToFile, which also commits or rolls back. It
// leaves pending_ and clearAll_ alone so that a failed save can be repeated.
bool PlayerPreferences::WritePending(std::string& error) {
    const auto sqlError = [&] {
        error = sqlite3_errmsg(db_);
        return false;
    };
    if (clearAll_ && !Exec(db_, DELETE_ALL_SQL)) return sqlError();
    Statement upsert = Prepare(db_, UPSERT_SQL);
    Statement remove = Prepare(db_, DELETE_SQL);
    if (!upsert || !remove) return sqlError();
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* s = value ? upsert.get() : remove.get();
        // A statement must be reset before it is bound again, and reset keeps the old bindings.
        // Without the clear, a string row written after an int row would carry that int in ival;
        // unbound columns are stored as NULL.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            sqlite3_bind_int(s, 2, static_cast<int>(value->kind));
            if (value->kind == Kind::Int) sqlite3_bind_int(s, 3, value->intValue);
            if (value->kind == Kind::Float) sqlite3_bind_double(s, 4, value->floatValue);
            if (value->kind == Kind::String)
                sqlite3_bind_text(s, 5, value->stringValue.data(),
                                  static_cast<int>(value->stringValue.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(s) != SQLITE_DONE) return sqlError();
    }
    if (failNextSave_) {
        failNextSave_ = false;
        error = "injected failure";
        return false;
    }
    return true;
}

bool PlayerPreferences::Save() {
    const bool ok = SaveToFile();
    if (!ok) ++FailedSaves();
    return ok;
}

int PlayerPreferences::FailedSaveCount() {
    return FailedSaves();
}

void PlayerPreferences::ResetFailedSaveCount() {
    FailedSaves() = 0;
}

bool PlayerPreferences::SaveToFile() {
    if (unavailable_) {
        failNextSave_ = false;
        Log::Error("PlayerPreferences: save failed: no store could be opened or made at " + path_);
        return false;
    }
    if (!db_) {
        if (failNextSave_) {
            failNextSave_ = false;
            Log::Error("PlayerPreferences: save failed: injected failure");
            return false;
        }
        // A memory-only store has nowhere to write, so a save just marks the changes as done and
        // HasUnsavedChanges turns false.
        pending_.clear();
        clearAll_ = false;
        return true;
    }
    // With nothing to write the transaction is skipped, unless an injected failure is waiting to
    // be reported.
    if (!HasUnsavedChanges() && !failNextSave_) return true;
    // Takes the write lock at the start, so a competing writer shows up here, after the busy
    // timeout of 1000 ms, before any row is written.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        Log::Error("PlayerPreferences: save failed on " + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    std::string error;
    bool ok = WritePending(error);
    if (ok && !Exec(db_, "COMMIT")) {
        error = sqlite3_errmsg(db_);
        ok = false;
    }
    if (!ok) {
        // The message was copied into error beforehand, since this call replaces the one SQLite
        // holds. The pending changes stay for the next Save.
        Exec(db_, "ROLLBACK");
        Log::Error("PlayerPreferences: save failed on " + path_ + ": " + error);
        return false;
    }
    pending_.clear();
    clearAll_ = false;
    Application::PersistentDataWritten();
    return true;
}

namespace {

std::string DefaultSharedPath() {
    return Application::PersistentDataPath() + "/prefs.sqlite";
}

std::unique_ptr<PlayerPreferences>& SharedDefault() {
    static std::unique_ptr<PlayerPreferences> preferences;
    return preferences;
}

}  // namespace

PlayerPreferences& PlayerPreferences::Shared() {
    if (PlayerPreferences* p = SharedOverride()) return *p;
    auto& fallback = SharedDefault();
    if (!fallback) fallback = std::make_unique<PlayerPreferences>(DefaultSharedPath());
    return *fallback;
}

// Reuses the default object and empties it before reopening. With db_ null, a failed Open marks
// the store unavailable, so later saves report failure.
void PlayerPreferences::ResetShared() {
    SharedOverride() = nullptr;
    auto& fallback = SharedDefault();
    if (!fallback) {
        fallback = std::make_unique<PlayerPreferences>(DefaultSharedPath());
        return;
    }
    // Open keeps the old file when the new one fails; never write on to the old place then.
    const std::string path = DefaultSharedPath();
    fallback->Close();
    fallback->values_.clear();
    fallback->pending_.clear();
    fallback->clearAll_ = false;
    fallback->path_.clear();
    fallback->unavailable_ = false;
    fallback->Open(path);
}

void PlayerPreferences::SetShared(PlayerPreferences* preferences) {
    SharedOverride() = preferences;
}

}  // namespace engine
