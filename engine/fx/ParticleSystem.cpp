/*
 * Simulates particles on the CPU. Update hands the frame's delta to Simulate, which ages and moves
 * the live particles and then, while the system plays, emits new ones from the rate and the
 * bursts. Both forms of Emit go through EmitBatch, which limits the count and works out the
 * emitter's frame once, and SpawnBatch, which draws the start values from the system's own random
 * state. Play, Pause and Stop steer this through the playing and paused flags: a stopped system
 * still ages its remaining particles, a paused one freezes them.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"

namespace engine {

ENGINE_REGISTER_TYPE(ParticleSystem)

void ParticleSystem::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
    r.Field("gravityModifier", gravityModifier);
    r.Field("maxParticles", maxParticles);
    r.Field("simulationSpace", simulationSpace);
    r.Field("customSimulationSpace", customSimulationSpace);
    r.Field("simulationSpeed", simulationSpeed);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("stopAction", stopAction);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
    r.Field("shape", shape);
    r.Field("radius", radius);
    r.Field("radiusThickness", radiusThickness);
    r.Field("angle", angle);
    r.Field("shapeRotation", shapeRotation);
    r.Field("colorOverLifetimeEnabled", colorOverLifetimeEnabled);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("sizeOverLifetimeEnabled", sizeOverLifetimeEnabled);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("sprite", sprite);
    r.Field("additive", additive);
    r.Field("randomSeed", randomSeed);
    // Play and Stop take default arguments, which a member pointer does not carry, so the versions
    // without parameters are registered under those names.
    r.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::PlayAll));
    r.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopAll));
    // The cast picks the overload that takes only a count.
    r.Method("Emit", static_cast<void (ParticleSystem::*)(int)>(&ParticleSystem::Emit));
}

namespace {
// Seeds for systems without their own: a sequence apart from the shared generator, so that effects never
// change what gameplay draws (a run with a given seed plays the same with or without them).
uint32_t NextEffectSeed() {
    static uint32_t state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The shifts never turn a nonzero state into zero, and setting the low bit keeps the returned
    // seed nonzero too. Seeds follow the order in which systems ask for them.
    return state | 1u;
}
}  // namespace

// The only place rng is seeded, so a later change of randomSeed has no effect by itself, and a
// system that is disabled and enabled again continues its sequence instead of repeating it.
void ParticleSystem::Awake() {
    rng = randomSeed != 0 ? randomSeed : NextEffectSeed();
}

// Plays this system alone: systems on child objects have their own OnEnable and their own
// playOnAwake.
void ParticleSystem::OnEnable() {
    EnabledRegistry<ParticleSystem>::Add(*this, registryOrder);
    // Every time it is shown, not only the first: jets switched on and pooled effects shown again play.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    EnabledRegistry<ParticleSystem>::Remove(*this, registryOrder);
    // A disabled system keeps no particles alive: like a deactivated object, it shows nothing.
    particles.clear();
    // With both flags cleared the next Play starts a new cycle from time 0 rather than resuming.
    playing = false;
    paused = false;
}

namespace {
// A system's own sequence, so effects never disturb the shared generator's gameplay draws: a 32-bit linear
// congruential step (Numerical Recipes' constants) read from its top 24 bits, plenty for where a spark goes
// and two instructions a draw. A batch draws from a copy on the stack and stores it back.
struct EffectRandom {
    uint32_t state;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) * (1.0f / float(1u << 24));
    }
    // Next01 stays below 1, and equal ends give exactly min. A draw is used up even then, so
    // making a range constant does not shift the draws that follow it.
    float Range(const MinMaxParticleValue& v) { return v.min + (v.max - v.min) * Next01(); }
};
}  // namespace

namespace {
// The systems GetComponentsInChildren would list (this object's and its active children's, in that
// order), handed to f one by one: played and stopped by every death effect, so no list is built.
template <class F>
void ForEachInHierarchy(const SceneObject& o, F& f) {
    // An inactive object ends the walk for its whole subtree. Whether a component is enabled is
    // not checked.
    if (!o.ActiveInHierarchy()) return;
    const TypeInfo& record = ParticleSystem::StaticType();
    for (const auto& c : o.Components())
        if (!c->IsDestroying() && c->GetType().IsA(record)) f(*static_cast<ParticleSystem*>(c.get()));
    for (const Transform* child : o.GetTransform().Children())
        ForEachInHierarchy(child->GetGameObject(), f);
}
}  // namespace

// The const_cast lets the const IsAlive share this walk with the methods that change state. With
// children, an inactive object yields no system at all, not even this one; without children, f
// runs on this system regardless.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) const {
    if (withChildren)
        ForEachInHierarchy(GetGameObject(), f);
    else
        f(*const_cast<ParticleSystem*>(this));
}

// Resumes a paused system where it was and starts a stopped one from time 0. On a system that is
// already playing it changes nothing, so it does not restart the cycle. Particles left from an
// earlier run stay alive.
void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        if (!ps.playing) {
            if (!ps.paused) {
                ps.time = 0;
                ps.nextBurst = 0;
                ps.emitAccumulator = 0;
            }
            ps.playing = true;
        }
        ps.paused = false;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& ps) {
        ps.playing = false;
        ps.paused = false;
        if (clear) ps.particles.clear();
    });
}

// Only a playing system can be paused; a stopped one stays stopped, so a later Play restarts it
// instead of resuming.
void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        if (ps.playing) {
            ps.playing = false;
            ps.paused = true;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEachSystem(withChildren,
                  [&alive](ParticleSystem& ps) { alive = alive || ps.playing || !ps.particles.empty(); });
    return alive;
}

void ParticleSystem::Emit(int count) {
    EmitBatch(nullptr, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    EmitBatch(&params, count);
}

void ParticleSystem::EmitBatch(const EmitParams* params, int count) {
    // Room is negative when maxParticles was lowered below the live count; the early return then
    // covers it, as it does a zero or negative request.
    const int room = std::max(0, maxParticles) - int(particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    // A burst grows the list once, not by doublings.
    const size_t need = particles.size() + size_t(count);
    if (particles.capacity() < need) particles.reserve(std::max(need, particles.capacity() * 2));
    SpawnFrame frame;
    frame.shapeRot = ShapeRotation();
    frame.rotated = shapeRotation != Vector3(0);
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        frame.toWorld = &t;
        frame.worldRot = t.Rotation();
        frame.emitterPosition = t.Position();
        // The matrix is worth building only when several particles share it; a single one uses
        // TransformPoint.
        if (count > 1) {
            frame.useMatrix = true;
            frame.localToWorld = t.LocalToWorldMatrix();
        }
    }
    SpawnBatch(params, frame, count);
}

// The cache starts as zero angles with the identity rotation, so the two agree before the first
// conversion. Both must change together.
const Quaternion& ParticleSystem::ShapeRotation() {
    if (shapeRotation != cachedShapeEuler) {
        cachedShapeEuler = shapeRotation;
        cachedShapeRot = Quat::Euler(shapeRotation);
    }
    return cachedShapeRot;
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    switch (simulationSpace) {
        case ParticleSimulationSpace::World:
            return Matrix4x4(1.0f);
        // Without a live custom object the system's own transform stands in, as for local space.
        case ParticleSimulationSpace::Custom:
            if (SceneObject* o = customSimulationSpace.Get()) return o->GetTransform().LocalToWorldMatrix();
            return GetTransform().LocalToWorldMatrix();
        default:
            return GetTransform().LocalToWorldMatrix();
    }
}

void ParticleSystem::SpawnBatch(const EmitParams* params, const SpawnFrame& frame, int count) {
    // The order and number of draws below decide what a given seed produces, so adding, removing
    // or moving one changes the look of seeded effects.
    EffectRandom random{rng};
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Direction and offset from the shape, in the system's local frame.
        Vector3 dir(0, 0, 1);
        Vector3 offset(0);
        // Distance from the centre: radius 2 with thickness 0.25 gives values from just above 1.5
        // up to 2. It is drawn for Point as well, which does not use it.
        const float r = radius * (1.0f - radiusThickness * random.Next01());
        switch (shape) {
            case ParticleShape::Point:
                dir = Vec::Normalized(
                    Vector3(random.Next01() * 2 - 1, random.Next01() * 2 - 1, random.Next01() * 2 - 1));
                // Three draws of 0.5 leave no direction to normalise, so up is used.
                if (Vec::SqrMagnitude(dir) == 0) dir = Vector3(0, 1, 0);
                break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // An even draw of z with an even angle spreads directions evenly over the sphere;
                // s is the ring's radius at that height, so z = 0.6 gives s = 0.8. Hemisphere
                // folds the lower half up by dropping the sign of z.
                const float z = random.Next01() * 2 - 1;
                const float a = random.Next01() * 6.2831853f;
                const float s = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = Vector3(s * std::cos(a), s * std::sin(a), z);
                if (shape == ParticleShape::Hemisphere) dir.z = std::abs(dir.z);
                offset = dir * r;
                break;
            }
            case ParticleShape::Cone: {
                const float a = random.Next01() * 6.2831853f;
                // The square root spreads base evenly over the unit disc: a quarter of the draws
                // fall within half the radius, which holds a quarter of the area.
                const float d = std::sqrt(random.Next01());
                const Vector3 base(std::cos(a) * d, std::sin(a) * d, 0);
                offset = base * r;
                // The tilt grows from the axis to the rim: with angle 45 the spread is 1, so a
                // point at d = 1 leans 45 degrees and one at d = 0.5 about 27. It depends on base,
                // not on r, so a radius of 0 still gives a full cone.
                const float spread = std::tan(angle * 0.017453292f);
                dir = Vec::Normalized(Vector3(base.x * spread, base.y * spread, 1));
                break;
            }
        }
        if (frame.rotated) {
            dir = frame.shapeRot * dir;
            offset = frame.shapeRot * offset;
        }
        const Vector3 localVel = dir * random.Range(startSpeed);
        if (frame.toWorld) {
            // Most shapes of small effects emit from the origin: its place is known already.
            p.position = offset == Vector3(0) ? frame.emitterPosition
                         : frame.useMatrix    ? Vector3(frame.localToWorld * Vector4(offset, 1.0f))
                                              : frame.toWorld->TransformPoint(offset);
            // Velocity is only rotated, so the emitter's scale does not change the speed.
            p.velocity = frame.worldRot * localVel;
        } else {
            p.position = offset;
            p.velocity = localVel;
        }
        p.startLifetime = random.Range(startLifetime);
        p.startSize = random.Range(startSize);
        p.startColor =
            startColor.useGradient ? startColor.gradient.Evaluate(random.Next01()) : startColor.color;
        p.rotation = random.Next01() * 360.0f;
        // Overrides come after all the draws, so they leave the random sequence as it was. Taking
        // away the emitter's position leaves just the shape's offset: an emitter at x = 10 with a
        // particle at 10.5 and a given position of 3 puts it at 3.5.
        if (params) {
            if (params->hasPosition)
                p.position = params->applyShapeToPosition
                                 ? params->position + (p.position - frame.emitterPosition)
                                 : params->position;
            if (params->hasVelocity) p.velocity = params->velocity;
            if (params->hasStartColor) p.startColor = params->startColor;
            if (params->hasStartSize) p.startSize = params->startSize;
            if (params->hasLifetime) p.startLifetime = params->startLifetime;
        }
        p.remainingLifetime = p.startLifetime;
        particles.push_back(p);
    }
    // Without this the next batch would repeat the same particles.
    rng = random.state;
}

void ParticleSystem::Update() {
    float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(dt);
}

void ParticleSystem::Simulate(float dt) {
    if (paused) return;
    dt *= simulationSpeed;
    if (dt <= 0) return;
    // Age and move what is alive.
    Vector3 gravity(0, -9.81f * gravityModifier, 0);
    // Local particles turn with the object when drawn, so world gravity is first turned into its
    // axes: for an emitter rolled 90 degrees about z, down becomes local -x.
    if (simulationSpace != ParticleSimulationSpace::World && gravityModifier != 0)
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    // Aged, moved and the dead dropped in one pass (the live keep their order).
    const Vector3 dv = gravity * dt;
    // live marks the next slot to keep. If the second of three particles dies, the third is copied
    // into its slot and the resize cuts off the tail.
    Particle* live = particles.data();
    for (Particle& p : particles) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity += dv;
        p.position += p.velocity * dt;
        if (live != &p) *live = p;
        ++live;
    }
    particles.resize(size_t(live - particles.data()));
    if (!playing) return;
    // Emit for this stretch of the cycle.
    float before = time;
    time += dt;
    // The fraction carries over between frames: rate 10 at 0.016 s adds 0.16 a frame, so the
    // seventh frame reaches 1.12, emits one and keeps 0.12. Emitting after the ageing pass lets
    // new particles start with their full lifetime.
    emitAccumulator += rateOverTime * dt;
    int n = int(emitAccumulator);
    emitAccumulator -= float(n);
    Emit(n);
    // The scan stops at the first burst not yet due, so the list must be in ascending order of
    // time.
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= time) {
        if (bursts[nextBurst].time >= before || before == 0) Emit(bursts[nextBurst].count);
        ++nextBurst;
    }
    if (time >= duration) {
        if (looping) {
            // The overshoot carries into the next cycle: with duration 1, a time of 1.03 becomes
            // 0.03. The lower limit keeps a zero duration from producing NaN.
            time = std::fmod(time, std::max(duration, 1e-4f));
            nextBurst = 0;
            while (nextBurst < bursts.size() && bursts[nextBurst].time < time)
                ++nextBurst;
        } else {
            playing = false;
        }
    }
    if (!playing && particles.empty()) {
        switch (stopAction) {
            case ParticleStopAction::Disable:
                GetGameObject().SetActive(false);
                break;
            case ParticleStopAction::Destroy:
                Engine::Current().Destroy(&GetGameObject());
                break;
            case ParticleStopAction::Callback:
                onStopped.Raise();
                break;
            default:
                break;
        }
    }
}

// The buffer grows when too small but never shrinks, so a reused one can hold stale entries past
// the returned count.
int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    if (out.size() < particles.size()) out.resize(particles.size());
    std::copy(particles.begin(), particles.end(), out.begin());
    return int(particles.size());
}

// Live particles from index count on are kept behind the new ones: with 5 live and 3 given, one of
// them dead, 2 + 2 = 4 remain. Building the list aside lets `in` be this system's own Particles().
void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    count = std::min<int>(count, int(in.size()));
    std::vector<Particle> next;
    next.reserve(particles.size());
    for (int i = 0; i < count; ++i)
        if (in[i].remainingLifetime > 0) next.push_back(in[i]);
    for (size_t i = size_t(std::max(count, 0)); i < particles.size(); ++i)
        next.push_back(particles[i]);
    particles.swap(next);
}

}  // namespace engine
