#pragma once

#include "engine/content/DataAsset.h"
#include "src/game/frame/GameSettings.h"

// A data asset holding the game's GameSettings record.
class AssetGameSettings : public engine::DataAsset {
    ENGINE_TYPE(AssetGameSettings, engine::DataAsset)

public:
    GameSettings data;

    const GameSettings& Data() const { return data; }

    void Reflect(engine::Reflector& r) override { r.Field("data", data); }
};
