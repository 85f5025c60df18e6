#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "src/uikit/Lookup.h"

// A sprite (by atlas name) from an integer threshold.
class SpriteLookup : public Lookup<int, std::string> {
public:
    using Lookup::Lookup;
};

// Maps a value to the sprite of the largest key not above it (the last listed among equal keys), or to
// defaultTexture below every key: a level number to its planet picture, say.
class SpriteLookups : public engine::DataAsset {
    ENGINE_TYPE(SpriteLookups, engine::DataAsset)

public:
    std::string defaultTexture;
    std::vector<SpriteLookup> lookups;
    // Authoring: the sprite Get(previewValue) gives.
    int previewValue = 0;
    std::string preview;

    const std::string& Get(int value) const;
    void UpdatePreview() { preview = Get(previewValue); }

    void Reflect(engine::Reflector& r) override;
};
