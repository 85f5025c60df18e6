// The key-value preference store: typed values (int, float, string) kept in memory and written to an
// SQLite file by Save.
//
// Table: prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT), kind 0 = int,
// 1 = float, 2 = string. Save writes all changes since the last successful Save in one transaction, so
// the file never holds half a flush; on failure it rolls back, logs the SQLite message, returns false and
// keeps the changes for the next Save. Reading a key stored as another kind returns the default. Keys and
// values only ever reach SQLite as bound parameters. Main thread only.
//
// A file that cannot be used as a store (not a database, truncated, a directory, unreadable) is never
// deleted: it is renamed to <path>.broken-<n> (with its journal) and a fresh store is made in its place.
// When no store can be opened or made at all, the store keeps working in memory but every Save fails and
// logs, so nothing reports a save that was not made.
#pragma once

#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

class PlayerPreferences {
public:
    // An empty path keeps the store in memory only (Save then writes nothing and succeeds).
    explicit PlayerPreferences(std::string path = "");
    ~PlayerPreferences();
    PlayerPreferences(const PlayerPreferences&) = delete;
    PlayerPreferences& operator=(const PlayerPreferences&) = delete;

    // Opens (or creates) the file and loads every value, replacing what is in memory, unsaved changes
    // included. A broken file is set aside first (see above). On failure logs and returns false; an open
    // store stays as it was, a store that had no file becomes unavailable (its saves fail).
    bool Open(const std::string& path);
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return db_ != nullptr; }
    // True when a file was asked for and none could be opened or made: every Save fails.
    bool IsUnavailable() const { return unavailable_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, std::string defaultValue = "") const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

    // Fault injection for tests: the next Save fails just before its commit (after writing its rows),
    // exactly as a failing disk would.
    void SetFailNextSave(bool fail) { failNextSave_ = fail; }

    // The application's store: the one set with SetShared, or else <PersistentDataPath>/prefs.sqlite,
    // opened on first use. SetShared(nullptr) goes back to that default.
    static PlayerPreferences& Shared();
    static void SetShared(PlayerPreferences* preferences);
    // Drops any SetShared store and reopens the default one from the current PersistentDataPath (after a
    // test or a tool moved it). The default object stays the same, so references to it remain valid;
    // its unsaved changes are discarded.
    static void ResetShared();

    // Saves of any store in this process that returned false (for the run's summary).
    static int FailedSaveCount();
    static void ResetFailedSaveCount();

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    struct Value {
        Kind kind = Kind::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    void Put(const std::string& key, Value value);
    bool WritePending(std::string& error);
    void Close();
    // One attempt at opening path; false with the SQLite result code in `code` when it fails.
    bool TryOpen(const std::string& path, int& code);
    bool SaveToFile();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    // Changes since the last successful Save; nullopt marks a deleted key. clearAll_ marks a DeleteAll,
    // applied before the entries.
    std::map<std::string, std::optional<Value>> pending_;
    bool clearAll_ = false;
    bool failNextSave_ = false;
    bool unavailable_ = false;
};

}  // namespace engine
