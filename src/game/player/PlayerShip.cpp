/*
 * Fills the ship's feedback, socket and jet references from content, and turns the socket
 * references into plain pointers for its callers.
 */
#include "src/game/player/PlayerShip.h"

ENGINE_REGISTER_TYPE(PlayerShip)

std::vector<engine::SceneObject*> PlayerShip::Sockets() const {
    // A reference that yields null is left out, so positions can shift against shootSocket: with
    // the second of three gone, the third comes out at index 1.
    std::vector<engine::SceneObject*> out;
    for (const auto& socket : shootSocket)
        if (engine::SceneObject* s = socket.Get()) out.push_back(s);
    return out;
}

void PlayerShip::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onHit", onHit);
    r.Field("onDeath", onDeath);
    r.Field("onRevive", onRevive);
    r.Field("onCurrencyPickUp", onCurrencyPickUp);
    r.Field("diagonalPowerUp", diagonalPowerUp);
    r.Field("firePowerUp", firePowerUp);
    r.Field("nukePowerUp", nukePowerUp);
    r.Field("extraMagnetPowerUp", extraMagnetPowerUp);
    r.Field("piercingPowerUp", piercingPowerUp);
    r.Field("rocketPowerUp", rocketPowerUp);
    r.Field("backFirePowerUp", backFirePowerUp);
    r.Field("shootSocket", shootSocket);
    r.Field("inGameParticle", inGameParticle);
    r.Field("menuParticle", menuParticle);
    r.Field("endSequenceParticle", endSequenceParticle);
}
