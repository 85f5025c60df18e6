#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SaveDataWrapper;

// An object that owns one piece of saved state, names it by a key and a version, and hands it out as
// text when asked.
class ISaveDataHandler {
public:
    virtual ~ISaveDataHandler() = default;

    // Unique among registered handlers.
    virtual std::string SaveDataKey() const = 0;
    virtual int32_t SaveDataVersion() const = 0;
    virtual bool IsDirtySaveData() const = 0;
    virtual void SetIsDirtySaveData(bool dirty) = 0;
    // Fresh default state (nothing was stored).
    virtual void CreateNewSaveData() = 0;
    // The state as text; none means that nothing is to be stored.
    virtual std::optional<std::string> GetSaveData() = 0;
    // True when the last GetSaveData gave none because its state could not be encoded, not because there
    // was nothing to store: the save that asked is then not reported as made.
    virtual bool SaveDataFailed() const { return false; }
    virtual void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) = 0;
    // During a reload; none means the store has nothing under the key.
    virtual void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) = 0;
};
