#pragma once

#include <cstdint>

// Why player input is blocked.
enum class InteractionBlockReason : int32_t {
    NotBlocked = 0,
    GenericButtonPress = 1,
};
