#include "src/game/progression/PlayerSkinsController.h"

ENGINE_REGISTER_TYPE(PlayerSkinsController)

const PlayerSkin* PlayerSkinsController::CurrentSkin() const {
    if (playerSkins.empty()) return nullptr;
    if (currentSkin < 0 || currentSkin >= int(playerSkins.size())) return &playerSkins.front();
    return &playerSkins[size_t(currentSkin)];
}
