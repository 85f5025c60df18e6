#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Ref.h"
#include "src/uikit/Lookup.h"

// The named sprite characters a rich text can show, in atlas order.
class SpriteCharacterAtlas : public engine::DataAsset {
    ENGINE_TYPE(SpriteCharacterAtlas, engine::DataAsset)

public:
    std::vector<std::string> characters;

    void Reflect(engine::Reflector& r) override;
};

// A key and the name of the sprite character it shows.
class AtlasLookup : public Lookup<std::string, std::string> {
public:
    using Lookup::Lookup;
};

// Maps a key (a currency, a power-up) to the name of a sprite character of a rich-text atlas.
class AtlasLookups : public engine::DataAsset {
    ENGINE_TYPE(AtlasLookups, engine::DataAsset)

public:
    engine::Ref<SpriteCharacterAtlas> atlas;
    std::vector<AtlasLookup> lookups;
    // Authoring: the atlas character Get(previewValue) names, or empty.
    std::string previewValue;
    std::string preview;

    // The value of the first lookup with this key (exact comparison); empty when none has it.
    std::string Get(const std::string& value) const;
    // Authoring: a lookup with an empty key for every atlas character that no lookup names yet.
    void AddAllFromAtlas();
    // The keys offered as preview choices.
    std::vector<std::string> Keys() const;
    void UpdatePreview();

    void Reflect(engine::Reflector& r) override;
};
