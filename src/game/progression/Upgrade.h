#pragma once
// One upgrade of a ship skin: five purchasable steps, each with its price and the value the ship uses from
// then on. Levels run -1 (nothing bought) to 4 (maxed). The level is restored by the upgrade controller's
// save data and the purchase is paid from the coin wallet.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

class Upgrade : public engine::DataAsset {
    ENGINE_TYPE(Upgrade, engine::DataAsset)
public:
    static constexpr int32_t UPGRADE_LEVELS = 5;

    // ---- designer-set ----
    std::string title;
    std::string description;
    // Atlas name of the menu icon.
    std::string icon;
    // costs[k]: the price of buying level k.
    std::vector<int32_t> costs = std::vector<int32_t>(UPGRADE_LEVELS, 0);
    // values[k]: the value at level k.
    std::vector<float> values = std::vector<float>(UPGRADE_LEVELS, 0.0f);
    float defaultValue = 0;
    // Unique key of the upgrade in the save data.
    std::string nameInternal;

    int32_t Level() const { return level; }
    // The price of the next level (0 when none is listed, or when maxed).
    int32_t Price() const;
    // defaultValue before any purchase, else the value of the level (the last listed one past the table).
    float Value() const;
    bool IsMaxed() const { return level > UPGRADE_LEVELS - 2; }
    // Not maxed, and the wallet holds at least Price.
    bool CanUpgrade() const;
    // Pays Price from the wallet and raises the level; the wallet and the level are persisted together at
    // once, in one flush of the preference store. Refused (false, nothing changes) when CanUpgrade is
    // false.
    bool TryUpgrade();
    // Sets the level, brought into -1 .. UPGRADE_LEVELS - 1.
    void Initialize(int32_t value);

    void OnEnable() override { level = -1; }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("title", title);
        r.Field("description", description);
        r.Field("icon", icon);
        r.Field("costs", costs);
        r.Field("values", values);
        r.Field("defaultValue", defaultValue);
        r.Field("nameInternal", nameInternal);
    }

private:
    int32_t level = -1;
};
