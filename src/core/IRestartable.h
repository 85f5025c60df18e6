#pragma once

// A service that Core::Restart restarts.
class IRestartable {
public:
    virtual ~IRestartable() = default;
    virtual void Restart() = 0;
};
