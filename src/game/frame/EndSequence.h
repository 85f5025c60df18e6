#pragma once
// The end of a won match. DestroyPlanet (the last big target's death) starts it once: a nuke falls into
// the planet, the time bonus goes to the score, the spawner stops and enemy shots vanish; then a
// collection phase of `powerUpPickUpDuration` seconds in which bonus coins lie scattered over the planet,
// the planet's death effect and the camera's win flight, and `delayDisablePlanet` later the planet and
// everything still lying on it are hidden. The camera hands over to the win when its flight is over.
//
// Other components read `isRunning` (normal play stops) and `gameOver` (the collection phase is over).
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Math.h"

class Nuke;

class EndSequence : public engine::Component {
    ENGINE_TYPE(EndSequence, engine::Component)
public:
    static engine::Ref<EndSequence> i;

    engine::TemplateRef<Nuke> nukeTemplate;
    engine::Ref<engine::FeedbackPlayer> onPlanetDestroying;
    engine::Ref<engine::ParticleSystem> planetDestroyingParticle;
    float powerUpPickUpDuration = 10;
    int powerUpsToSpawn = 100;
    // Match time at which the time bonus reaches 0 (0 or less: no bonus at all).
    float noScoreTimeReference = 120;
    int maximumScore = 10000;
    float delayDisablePlanet = 3.8f;
    engine::Ref<engine::SceneObject> planetObject;
    engine::Ref<engine::ParticleSystem> planetDeathParticle;
    // Follow range of the bonus coins: they must be driven over.
    float magnetRange = 0.1f;
    // Flames left by destroyed turrets, hidden with the planet.
    std::vector<engine::Ref<engine::SceneObject>> flamethrowers;

    bool isRunning = false;
    bool gameOver = false;
    // Engine time when the sequence was created (the match start).
    float startTime = 0;

    // Whether the scene's end sequence has started / reached its game-over point (false without one).
    static bool IsRunning() { return i && i->isRunning; }
    static bool IsGameOver() { return i && i->gameOver; }

    // The last big target fell at `pos`: the sequence starts (only the first call counts, and none after
    // the match was lost).
    void DestroyPlanet(const engine::Vector3& pos);
    // A nuke high above the surface point of `pos`, falling into the planet.
    void SpawnNuke(const engine::Vector3& pos);
    // The bonus for winning after `duration` seconds: maximumScore at 0, falling linearly to 0 at
    // noScoreTimeReference.
    int GetScoreForTime(float duration) const;
    // The planet and what lies on it are gone (the last step of the sequence).
    bool IsPlanetHidden() const { return planetHidden; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;

private:
    engine::Routine Destruction();
    void SpawnBonusCoins();
    void HidePlanet();

    bool planetHidden = false;
};
