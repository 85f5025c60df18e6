/*
 * Registers the test types, so scene text can name them.
 */
#include "tests/game/pools/PoolTestTypes.h"

ENGINE_REGISTER_TYPE(PoolItem)
ENGINE_REGISTER_TYPE(OtherItem)
ENGINE_REGISTER_TYPE(ItemPool)
ENGINE_REGISTER_TYPE(OtherPool)
