#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

// Why player input is blocked.
enum class InteractionBlockReason : int32_t {
    NotBlocked = 0,
    GenericButtonPress = 1,
};

// The reason's enumerator name; the number for values outside the enumeration.
std::string ToString(InteractionBlockReason reason);

// Listeners receive the reason of the block that starts or ends.
using InteractionBlockEvent = engine::Event<InteractionBlockReason>;
