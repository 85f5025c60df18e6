#pragma once

#include "engine/content/DataAsset.h"
#include "src/game/frame/GameSettings.h"

// A data asset holding the game's ArtSettings record.
class AssetArtSettings : public engine::DataAsset {
    ENGINE_TYPE(AssetArtSettings, engine::DataAsset)

public:
    ArtSettings data;

    const ArtSettings& Data() const { return data; }

    void Reflect(engine::Reflector& r) override { r.Field("data", data); }
};
