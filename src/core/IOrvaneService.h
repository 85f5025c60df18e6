#pragma once

// A framework service, created from the root asset's list and reached through Core::GetService.
class IOrvaneService {
public:
    virtual ~IOrvaneService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Disable() = 0;
};
