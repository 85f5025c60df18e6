#pragma once
// The catalogue of unlockables in unlock order and the player's progress through it: every won level adds
// unlockProgressionPerVictory, and each whole step unlocks the first item still locked. Unlocks are
// permanent: the saved list only grows.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "src/game/progression/AssetSaveHandler.h"
#include "src/game/progression/Unlockable.h"
#include "src/game/progression/UnlockablesSaveData.h"

using UnlockableControllerBase = game::AssetSaveHandler<UnlockablesSaveData>;

class UnlockableController : public UnlockableControllerBase {
    ENGINE_TYPE(UnlockableController, UnlockableControllerBase)
public:
    std::vector<engine::Ref<Unlockable>> unlockables;
    float unlockProgressionPerVictory = 0.25f;

    // The unlockable controller loaded last (none before one is loaded, or once it is gone).
    static UnlockableController* Instance();

    std::string SaveDataKey() const override { return "Unlockables"; }
    int32_t SaveDataVersion() const override { return 0; }

    // Progress towards the next unlock (0 without state).
    float UnlockProgression() const;

    // After a win: adds one step of progress; a whole unlock unlocks the first locked item, persists at
    // once and returns true. With nothing left to unlock, or before the progress is loaded (logged),
    // nothing changes and the result is false.
    bool Progress();
    bool HasUnlockablesToUnlock() const { return GetFirstLockedUpgrade() != nullptr; }
    // The first locked item in catalogue order, or none.
    Unlockable* GetFirstLockedUpgrade() const;
    // The item just before the first locked one; none when the first is locked or all are unlocked.
    Unlockable* GetLastUnlockable() const;
    // Won levels needed from no progress to unlock the catalogue up to and including `unlockable` (the
    // whole catalogue when it is not listed). -1 when the step is too small to ever get there (0 or less).
    int32_t GetPlanetCountNeeded(const Unlockable* unlockable) const;
    // The listed item of that internal name, or none.
    Unlockable* Find(const std::string& nameInternal) const;

    void OnEnable() override;
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
    std::optional<std::string> GetSaveData() override;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("unlockables", unlockables);
        r.Field("unlockProgressionPerVictory", unlockProgressionPerVictory);
    }

private:
    // nameInternal -> item; a second item of a name is logged and left out.
    void RebuildLookup();

    std::map<std::string, engine::Ref<Unlockable>> unlockablesByName;
};
