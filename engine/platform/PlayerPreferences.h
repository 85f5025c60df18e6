// The key-value preference store: typed values (int, float, string) kept in memory and written to an
// SQLite file by Save.
//
// Table: prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT), kind 0 = int,
// 1 = float, 2 = string. Save writes all changes since the last successful Save in one transaction, so
// the file never holds half a flush; on failure it rolls back, logs the SQLite message, returns false and
// keeps the changes for the next Save. Reading a key stored as another kind returns the default. Keys and
// values only ever reach SQLite as bound parameters. Main thread only.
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
    // included. On failure logs, returns false and leaves the store as it was.
    bool Open(const std::string& path);
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return db_ != nullptr; }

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

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    // Changes since the last successful Save; nullopt marks a deleted key. clearAll_ marks a DeleteAll,
    // applied before the entries.
    std::map<std::string, std::optional<Value>> pending_;
    bool clearAll_ = false;
    bool failNextSave_ = false;
};

}  // namespace engine
