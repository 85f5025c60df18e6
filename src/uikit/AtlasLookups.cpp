/*
 * Keeps an ordered list of key and name pairs and answers queries by scanning it from the front.
 * The atlas supplies the valid names: AddAllFromAtlas appends missing ones, and UpdatePreview
 * checks a looked-up name against it.
 */
#include "src/uikit/AtlasLookups.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(SpriteCharacterAtlas)
ENGINE_REGISTER_TYPE(AtlasLookups)

void SpriteCharacterAtlas::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("characters", characters);
}

void AtlasLookups::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("atlas", atlas);
    r.Field("lookups", lookups);
    r.Field("previewValue", previewValue);
    r.Field("preview", preview);
}

std::string AtlasLookups::Get(const std::string& value) const {
    for (const AtlasLookup& lookup : lookups)
        if (lookup.Key() == value) return lookup.Value();
    return {};
}

void AtlasLookups::AddAllFromAtlas() {
    const SpriteCharacterAtlas* table = atlas.Get();
    if (!table) return;
    for (const std::string& name : table->characters) {
        // Names are compared, not keys, so running this again keeps the keys already filled in.
        // The search sees entries appended earlier in the loop, so a name listed twice in the
        // atlas is added once.
        const bool listed = std::any_of(lookups.begin(), lookups.end(),
                                        [&](const AtlasLookup& lookup) { return lookup.Value() == name; });
        if (!listed) lookups.emplace_back(std::string(), name);
    }
}

std::vector<std::string> AtlasLookups::Keys() const {
    std::vector<std::string> keys;
    for (const AtlasLookup& lookup : lookups)
        keys.push_back(lookup.Key());
    return keys;
}

void AtlasLookups::UpdatePreview() {
    preview.clear();
    const SpriteCharacterAtlas* table = atlas.Get();
    const std::string name = Get(previewValue);
    // The preview was cleared first, so it stays empty without an atlas or when the name found is
    // not one of its characters.
    if (table &&
        std::find(table->characters.begin(), table->characters.end(), name) != table->characters.end())
        preview = name;
}
