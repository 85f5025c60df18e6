#pragma once

#include "src/persistence/ISaveDataHandler.h"

// A persisted state record: told which handler owns it, and marks that handler dirty after a change.
class IOrvaneSaveData {
public:
    virtual ~IOrvaneSaveData() = default;
    virtual void Initialize(ISaveDataHandler& handler) = 0;
    virtual void SetDirty() = 0;
};

// The base of state records. The owning handler is not part of the record's data (copies and decoded
// records start without one until Initialize).
class OrvaneSaveData : public IOrvaneSaveData {
public:
    OrvaneSaveData() = default;
    OrvaneSaveData(const OrvaneSaveData&) {}
    OrvaneSaveData& operator=(const OrvaneSaveData&) { return *this; }

    ISaveDataHandler* SaveDataHandler() const { return handler; }
    void Initialize(ISaveDataHandler& owner) override { handler = &owner; }
    // Records call this after every change the next save must write.
    void SetDirty() override {
        if (handler) handler->SetIsDirtySaveData(true);
    }

private:
    ISaveDataHandler* handler = nullptr;
};
