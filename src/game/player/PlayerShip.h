#pragma once
// The visible ship, made from the selected skin's template under the player's model transform: the
// feedback of the ship's events, the gun sockets and the engine jets.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/FeedbackPlayer.h"

class PlayerShip : public engine::Component {
    ENGINE_TYPE(PlayerShip, engine::Component)
public:
    engine::Ref<engine::FeedbackPlayer> onHit;
    engine::Ref<engine::FeedbackPlayer> onDeath;
    engine::Ref<engine::FeedbackPlayer> onRevive;
    engine::Ref<engine::FeedbackPlayer> onCurrencyPickUp;
    engine::Ref<engine::FeedbackPlayer> diagonalPowerUp;
    engine::Ref<engine::FeedbackPlayer> firePowerUp;
    engine::Ref<engine::FeedbackPlayer> nukePowerUp;
    engine::Ref<engine::FeedbackPlayer> extraMagnetPowerUp;
    engine::Ref<engine::FeedbackPlayer> piercingPowerUp;
    engine::Ref<engine::FeedbackPlayer> rocketPowerUp;
    engine::Ref<engine::FeedbackPlayer> backFirePowerUp;
    // Where the shots leave the ship.
    std::vector<engine::Ref<engine::SceneObject>> shootSocket;
    engine::Ref<engine::SceneObject> inGameParticle;
    engine::Ref<engine::SceneObject> menuParticle;
    engine::Ref<engine::SceneObject> endSequenceParticle;

    // Plays a feedback player when it is set.
    static void Play(const engine::Ref<engine::FeedbackPlayer>& feedback) {
        if (engine::FeedbackPlayer* f = feedback.Get()) f->Play();
    }
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
        if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
    }
    std::vector<engine::SceneObject*> Sockets() const;

    void Reflect(engine::Reflector& r) override;
};
