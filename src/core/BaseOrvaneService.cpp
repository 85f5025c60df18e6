/*
 * Builds the plain service base's type record once, on first use.
 */
#include "src/core/BaseOrvaneService.h"

const engine::TypeInfo& BaseOrvaneService<>::StaticType() {
    static const engine::TypeInfo info("BaseOrvaneService", &ServiceCreator::StaticType(), {});
    return info;
}
