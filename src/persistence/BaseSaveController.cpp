/*
 * Steps a stored counter in unsigned arithmetic, because signed overflow is undefined: 2147483647
 * becomes -2147483648.
 */
#include "src/persistence/BaseSaveController.h"

int32_t BaseSaveController::IncrementCounter(const std::string& counter, int32_t defaultValue) {
    const auto v = static_cast<int32_t>(static_cast<uint32_t>(GetInt(counter, defaultValue)) + 1u);
    SetInt(counter, v);
    return v;
}
