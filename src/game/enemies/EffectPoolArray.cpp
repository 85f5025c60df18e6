/*
 * Plays an effect from one of several pools, chosen by the caller's index less `offset`.
 */
#include "src/game/enemies/EffectPoolArray.h"

#include <algorithm>

#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(EffectPoolArray)

void EffectPoolArray::Handle(const EffectPoolArrayInfo& info) {
    if (array.empty()) {
        DevLog::LogError(this, "Pool", GetGameObject().GetName() + ": no effect pools to choose from");
        return;
    }
    // In 64 bits so that extreme indices and offsets cannot overflow before the clamp.
    const int64_t wanted = int64_t(info.index) - int64_t(offset);
    // An index outside the list takes the nearest end: with offset 2 and three pools, 3 gives pool
    // 1, 0 gives pool 0 and 9 gives pool 2.
    const size_t index = size_t(std::clamp<int64_t>(wanted, 0, int64_t(array.size()) - 1));
    EffectPool* pool = array[index].Get();
    if (!pool) {
        DevLog::LogError(
            this, "Pool",
            GetGameObject().GetName() + ": effect pool " + std::to_string(index) + " is missing");
        return;
    }
    pool->Handle(info.position);
}
