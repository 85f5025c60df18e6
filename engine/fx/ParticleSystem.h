#pragma once
// A CPU-simulated particle emitter: a main module (duration, looping, start values, gravity, simulation
// space, play on awake (each time it is enabled), maximum count), an emission module (rate over time,
// bursts), a shape module (sphere or cone: radius, radius thickness, angle, rotation), colour and size over
// lifetime, and the live particle buffer that effect components read and write back. The renderer draws
// the live particles as camera-facing quads.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace engine {

enum class ParticleSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Point = 3 };
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float remainingLifetime = 0;
    float startLifetime = 1;
    float startSize = 1;
    Color startColor = Color::White();
    float rotation = 0;
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("count", count);
    }
};

// A range with a random pick between two constants (both ends included).
struct MinMaxParticleValue {
    float min = 1;
    float max = 1;
    void Reflect(Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};

// The start colour: one colour, or a gradient a random point of which is taken.
struct ParticleStartColor {
    bool useGradient = false;
    Color color = Color::White();
    Gradient gradient;
    void Reflect(Reflector& r) {
        r.Field("useGradient", useGradient);
        r.Field("color", color);
        r.Field("gradient", gradient);
    }
};

// Values for one EmitParticles call that differ from the system's own.
struct EmitParams {
    bool applyShapeToPosition = false;
    bool hasPosition = false;
    Vector3 position{0};
    bool hasVelocity = false;
    Vector3 velocity{0};
    bool hasStartColor = false;
    Color startColor = Color::White();
    bool hasStartSize = false;
    float startSize = 1;
    bool hasLifetime = false;
    float startLifetime = 1;
    void Reflect(Reflector& r) {
        r.Field("applyShapeToPosition", applyShapeToPosition);
        r.Field("hasPosition", hasPosition);
        r.Field("position", position);
        r.Field("hasVelocity", hasVelocity);
        r.Field("velocity", velocity);
        r.Field("hasStartColor", hasStartColor);
        r.Field("startColor", startColor);
        r.Field("hasStartSize", hasStartSize);
        r.Field("startSize", startSize);
        r.Field("hasLifetime", hasLifetime);
        r.Field("startLifetime", startLifetime);
    }
};

class ParticleSystem : public Component {
    ENGINE_TYPE(ParticleSystem, Component)
public:
    // Main module.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxParticleValue startLifetime{1, 1};
    MinMaxParticleValue startSpeed{5, 5};
    MinMaxParticleValue startSize{0.2f, 0.2f};
    ParticleStartColor startColor;
    float gravityModifier = 0;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Ref<SceneObject> customSimulationSpace;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission module.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape module.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float radiusThickness = 1;  // 0 emits from the surface, 1 from the whole volume
    float angle = 25;           // cone half-angle, degrees
    Vector3 shapeRotation{0};   // Euler degrees
    // Over lifetime.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;
    // Rendering.
    std::string sprite = "particle";
    bool additive = false;
    // The seed of this system's own random sequence (0: one drawn when created from a sequence of its own,
    // never from the shared generator, so effects do not change gameplay's draws).
    uint32_t randomSeed = 0;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Playing also plays the systems on child objects when `withChildren`.
    void Play(bool withChildren = true);
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused; }
    // Playing, or stopped with particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return int(particles.size()); }
    float Time() const { return time; }

    // Reads live particles into `out` (as many as fit when it is sized, else all); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the first `count` live particles; a particle with a remaining lifetime <= 0 dies.
    void SetParticles(const std::vector<Particle>& in, int count);
    const std::vector<Particle>& Particles() const { return particles; }

    // Advances the simulation by `dt` seconds (Update does this with the frame's delta).
    void Simulate(float dt);
    // The system's space as a transform: world positions of particles in local space are
    // LocalToWorld() * position.
    Matrix4x4 SimulationToWorld() const;

    // Called when the system stops with stopAction Callback.
    Event<> onStopped;

private:
    // What every particle of one batch shares: the shape's rotation and, for world-space systems, where
    // the emitter is, worked out once per batch instead of once per particle.
    struct SpawnFrame {
        Quaternion shapeRot{1, 0, 0, 0};
        bool rotated = false;                // shapeRot is not the identity
        const Transform* toWorld = nullptr;  // the emitter, for world-space systems
        bool useMatrix = false;              // a burst: localToWorld is worked out, cheaper per particle
        Matrix4x4 localToWorld{1.0f};
        Quaternion worldRot{1, 0, 0, 0};
        Vector3 emitterPosition{0};  // the system's origin in its simulation space
    };
    // Up to `count` particles, as many as fit under maxParticles.
    void EmitBatch(const EmitParams* params, int count);
    void SpawnBatch(const EmitParams* params, const SpawnFrame& frame, int count);
    const Quaternion& ShapeRotation();
    // Calls f for this system, or with children for every system in the active hierarchy below.
    template <class F>
    void ForEachSystem(bool withChildren, F&& f) const;

    std::vector<Particle> particles;
    bool playing = false;
    bool paused = false;
    float time = 0;
    float emitAccumulator = 0;
    size_t nextBurst = 0;
    uint32_t rng = 1;
    // shapeRotation as a quaternion, kept until shapeRotation changes.
    Vector3 cachedShapeEuler{0};
    Quaternion cachedShapeRot{1, 0, 0, 0};
    RegistryOrder registryOrder;
};

}  // namespace engine
