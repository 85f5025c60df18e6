#pragma once
// One upgrade of a ship skin: a table of values by level. Buying levels comes with the upgrade menu; here
// only the value the ship reads.
#include <vector>

#include "engine/content/DataAsset.h"

class Upgrade : public engine::DataAsset {
    ENGINE_TYPE(Upgrade, engine::DataAsset)
public:
    static constexpr int UPGRADE_LEVELS = 5;

    std::vector<float> values = std::vector<float>(UPGRADE_LEVELS, 0.0f);
    float defaultValue = 0;

    // -1: nothing bought.
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }
    // defaultValue before any purchase, else the value of the level (the last one past the table).
    float Value() const;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("values", values);
        r.Field("defaultValue", defaultValue);
    }

private:
    int level = -1;
};
