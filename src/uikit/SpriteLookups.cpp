/*
 * Picks a sprite by sorting pointers to the lookups by key and walking upwards, so the authored
 * list can be in any order and is not itself rearranged.
 */
#include "src/uikit/SpriteLookups.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(SpriteLookups)

void SpriteLookups::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("defaultTexture", defaultTexture);
    r.Field("lookups", lookups);
    r.Field("previewValue", previewValue);
    r.Field("preview", preview);
}

const std::string& SpriteLookups::Get(int value) const {
    std::vector<const SpriteLookup*> ordered;
    ordered.reserve(lookups.size());
    for (const SpriteLookup& lookup : lookups)
        ordered.push_back(&lookup);
    // Stability keeps equal keys in listed order, which lets the last one win.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SpriteLookup* a, const SpriteLookup* b) { return a->Key() < b->Key(); });
    const std::string* result = &defaultTexture;
    for (const SpriteLookup* lookup : ordered) {
        // With keys 1, 5 and 10, a value of 7 gives the sprite of 5.
        if (lookup->Key() > value) break;
        result = &lookup->Value();
    }
    return *result;
}
