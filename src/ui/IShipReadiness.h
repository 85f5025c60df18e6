#pragma once
// What the play button asks before a level starts: whether the ship in the skins screen may fly, and
// whether the wallet buys one of its upgrades. The upgrade menu answers; without one the main menu answers
// from the progression assets itself (ShipReadiness.h).
class IShipReadiness {
public:
    virtual ~IShipReadiness() = default;
    virtual bool SelectedSkinCanBeUsed() const = 0;
    virtual bool HaveUpgradesToPurchase() const = 0;
};
