#pragma once
// The play button's checks from the progression assets alone: the selected skin is unlocked, and one of
// its upgrades is affordable and not maxed. Used when the menu has no upgrade menu to ask.
class PlayerSkinsController;

namespace ShipReadiness {
bool SelectedSkinCanBeUsed(const PlayerSkinsController* skins);
bool HaveUpgradesToPurchase(const PlayerSkinsController* skins);
}  // namespace ShipReadiness
