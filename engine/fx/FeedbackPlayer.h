#pragma once
// Plays the effects a designer set up for one gameplay event with one call: particle systems, a sound,
// a vibration, and any wired calls (a camera shake step, an animator trigger, ...). The code only says
// when: `onHit->Play()`.
//
//     { "type": "FeedbackPlayer", "particles": ["Hit/Sparks"], "sound": "hit", "volume": 0.8,
//       "vibrate": true, "moveParticlesToPlayer": true,
//       "onPlay": [ { "target": "HitFx", "component": "CameraShakeFeedback", "call": "Play" } ] }
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

class FeedbackPlayer : public Component {
    ENGINE_TYPE(FeedbackPlayer, Component)
public:
    std::vector<Ref<ParticleSystem>> particles;
    std::string sound;
    float volume = 1;
    bool vibrate = false;
    // Plays the particle systems where this player is (for players on pooled or moving objects).
    bool moveParticlesToPlayer = false;
    // Plays no more often than this many seconds (0: every call).
    float cooldown = 0;
    SceneEvent<> onPlay;

    void Reflect(Reflector& r) override;

    void Play();
    void PlayAt(const Vector3& position);
    void Stop();
    int PlayCount() const { return playCount; }

private:
    double lastPlay = -1e9;
    int playCount = 0;
};

// Where sounds and vibrations go: the window front end installs a real backend; without one they are only
// recorded, so headless runs and tests can see what played.
class FeedbackOutput {
public:
    struct Backend {
        virtual ~Backend() = default;
        virtual void PlaySound(const std::string& name, float volume) = 0;
        virtual void Vibrate() = 0;
    };
    static void SetBackend(Backend* backend);
    static void PlaySound(const std::string& name, float volume);
    static void Vibrate();
    // What has been played since the last Clear (names of sounds, "vibrate" for vibrations).
    static const std::vector<std::string>& Played();
    static void Clear();
};

}  // namespace engine
