#pragma once

#include <cstdint>

// Where the framework root is in its life.
enum class InitializationState : int32_t {
    NotInitialized = 0,
    Initializing = 1,
    Restarting = 2,
    Initialized = 3,
    ShuttingDown = 4,
    ShutDown = 5,
};
