/*
 * Defines the type record of the abstract handler base, built on first use.
 */
#include "src/persistence/AssetSaveHandler.h"

const engine::TypeInfo& AssetSaveHandler<>::StaticType() {
    static const engine::TypeInfo info("AssetSaveHandler", &Super::StaticType(), {});
    return info;
}
