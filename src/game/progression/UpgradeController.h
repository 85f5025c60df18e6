#pragma once
// Every upgrade of every skin, and their bought levels as save data under their internal names. The levels
// live in the Upgrade assets; the stored dictionary is refreshed from them at every save. Names the game no
// longer has stay in the dictionary untouched.
#include <vector>

#include "engine/core/Ref.h"
#include "src/game/progression/AssetSaveHandler.h"
#include "src/game/progression/Upgrade.h"
#include "src/game/progression/UpgradeSaveData.h"

using UpgradeControllerBase = game::AssetSaveHandler<UpgradeSaveData>;

class UpgradeController : public UpgradeControllerBase {
    ENGINE_TYPE(UpgradeController, UpgradeControllerBase)
public:
    std::vector<engine::Ref<Upgrade>> upgrades;

    // The upgrade controller loaded last (none before one is loaded, or once it is gone).
    static UpgradeController* Instance();

    std::string SaveDataKey() const override { return "Upgrade"; }
    int32_t SaveDataVersion() const override { return 0; }

    // The listed upgrade of that internal name, or none.
    Upgrade* Find(const std::string& nameInternal) const;

    // One entry per upgrade in list order with its current level. A second upgrade of a name already
    // listed is a data error: it is logged and left out (it then shares the first one's stored level).
    void CreateNewSaveData() override;
    std::optional<std::string> GetSaveData() override;
    // Stored levels go to the upgrades they name (brought into -1 .. 4); upgrades without an entry keep
    // their level and are added.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("upgrades", upgrades);
    }
};
