#include "src/game/progression/Upgrade.h"

ENGINE_REGISTER_TYPE(Upgrade)

float Upgrade::Value() const {
    if (level < 0 || values.empty()) return defaultValue;
    return values[size_t(level) < values.size() ? size_t(level) : values.size() - 1];
}
