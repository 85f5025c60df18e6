/*
 * Answers both questions for the controller's current skin and keeps no state between calls.
 */
#include "src/ui/ShipReadiness.h"

#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/Upgrade.h"

namespace ShipReadiness {

bool SelectedSkinCanBeUsed(const PlayerSkinsController* skins) {
    if (!skins) return true;  // no skins at all: the level's own ship flies
    const PlayerSkin* skin = skins->GetSkin(skins->CurrentSkin());
    // A current skin that has no entry counts as usable, like a missing controller.
    return !skin || skin->IsUnlocked();
}

bool HaveUpgradesToPurchase(const PlayerSkinsController* skins) {
    // Nothing to buy without a controller, so the caller shows no reminder.
    if (!skins) return false;
    for (const Upgrade* upgrade : skins->GetUpgrades(skins->CurrentSkin()))
        if (upgrade && upgrade->CanUpgrade()) return true;
    return false;
}

}  // namespace ShipReadiness
