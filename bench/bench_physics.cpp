// One frame of physics at match scale: N bodies of radius 0.5 walking over the planet's surface (kinematic
// bodies moved by surface moves through their GravityBody every frame), half of them triggers, on the
// game's layers (enemies solid; player and enemy shots triggers), with the overlap queries the game makes:
// every player shot looks for enemies within its homing radius each frame, and one blast query a frame.
//
//   BM_EngineStep/N  time per Engine::Step (updates, the physics step, contact calls, queries)
//   BM_BareBullet/N  the same bodies, moves, contact pairs and queries on a bare Bullet world
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "src/game/player/GravityBody.h"
#include "src/game/player/Planet.h"

using namespace engine;

namespace {

// The step length for both worlds. Walker and the bare loop scale their moves by this constant
// rather than by a measured frame time, so a world stepped by any other amount would walk its
// bodies at a different speed.
constexpr float DT = 1.0f / 60.0f;
constexpr float PLANET_RADIUS = 50;
constexpr float BODY_RADIUS = 0.5f;
constexpr float HOMING_RADIUS = 5;
constexpr float BLAST_RADIUS = 8;
// Buffer size for the engine's homing queries, and the cap at which the bare query stops counting,
// so both sides have the same ceiling.
constexpr int CACHE_SIZE = 100;

enum class Role { Enemy, PlayerShot, EnemyShot };

// Roles repeat every four indices: 0 is a player shot, 1 an enemy, 2 an enemy shot, 3 an enemy.
// With n = 1000 that gives 500 enemies and 250 of each kind of shot. Both worlds pick roles
// through this function, so body i plays the same part in each.
Role RoleOf(int i) {
    return i % 2 == 1 ? Role::Enemy : i % 4 == 0 ? Role::PlayerShot : Role::EnemyShot;
}

// Start poses and speeds, the same for both worlds.
struct Spawn {
    Vector3 position;
    Quaternion rotation;
    Vector3 localMove;  // units per second in the body's own axes
};

// The fixed seed gives both worlds identical bodies, and a smaller n yields the first bodies of a
// larger one. Changing the number or order of draws changes every later spawn.
std::vector<Spawn> MakeSpawns(int n) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(-1, 1), speed(2, 6);
    std::vector<Spawn> out;
    for (int i = 0; i < n; ++i) {
        Vector3 up;
        // Draws points in a cube and keeps those inside the unit ball, which spreads the
        // directions evenly once normalised. Points closer than 0.1 to the centre are redrawn too,
        // so the normalisation never divides by a length near zero.
        do
            up = Vector3(u(rng), u(rng), u(rng));
        while (glm::length(up) < 0.1f || glm::length(up) > 1);
        up = glm::normalize(up);
        const Quaternion heading = Quat::Euler(Vector3(0, u(rng) * 180, 0));
        // The heading turns the body about its own up axis first, then the tilt carries that axis
        // to the surface normal. Swapped, the heading would swing the tilted body around the
        // world's vertical.
        const Quaternion r = Quat::FromToRotation(Vec::Up(), up) * heading;
        out.push_back(Spawn{up * PLANET_RADIUS, r, Vector3(u(rng) * 0.3f, 0, speed(rng))});
    }
    return out;
}

// The bare world has no Engine, so it loads layer names and collision masks from this file itself.
std::string ProjectFile() {
    return std::string(PS_ASSETS_DIR) + "/" + PhysicsSettings::PROJECT_FILE;
}

// ---- the engine ----

class Walker : public GravityBody {
    ENGINE_TYPE(Walker, GravityBody)
public:
    Vector3 localMove{0.0f};
    bool shoots = false;
    uint32_t targetMask = 0;
    // One buffer shared by all walkers. Each query overwrites the last one's results, which is
    // fine because only the returned count is used.
    static inline std::array<Collider*, CACHE_SIZE> cache{};
    // Totals over all walkers. Being static, they outlive a run, so each run has to zero them
    // before it measures.
    static inline long long contacts = 0, found = 0;

    void Update() override {
        // The move comes first, so the homing query is centred on this frame's position; the bare
        // loop keeps the same order.
        Planet::MoveOnPlanetLocal(*this, localMove * DT, true);
        if (shoots) found += Physics::OverlapSphereNonAlloc(Position(), HOMING_RADIUS, cache, targetMask);
    }
    // Counts calls received, not pairs: a pair that notifies both of its sides adds two here,
    // whereas the bare world's "enters" counts a pair once.
    void OnTriggerEnter(Collider&) override { ++contacts; }
};
ENGINE_REGISTER_TYPE(Walker)

void BM_EngineStep(benchmark::State& state) {
    const int n = int(state.range(0));
    EngineSettings settings;
    settings.assetsRoot = PS_ASSETS_DIR;
    Engine engine(settings);
    auto* world = engine.GetModule<PhysicsWorld>();
    const int enemyLayer = Layers::NameToLayer("Enemy");
    const uint32_t enemies = Layers::GetMask({"Enemy"});

    SceneObject* planetObj = engine.CreateObject("Planet");
    planetObj->SetLayer(Layers::NameToLayer("Planet"));
    auto* planet = planetObj->AddComponent<Planet>();
    auto* planetCollider = planetObj->AddComponent<SphereCollider>();
    planetCollider->SetRadius(PLANET_RADIUS);
    planet->sphereCollider = planetCollider;

    const std::vector<Spawn> spawns = MakeSpawns(n);
    for (int i = 0; i < n; ++i) {
        const Role role = RoleOf(i);
        SceneObject* o = engine.CreateObject("Body");
        o->SetLayer(role == Role::Enemy        ? enemyLayer
                    : role == Role::PlayerShot ? Layers::NameToLayer("PlayerProjectile")
                                               : Layers::NameToLayer("EnemyProjectile"));
        o->GetTransform().SetPositionAndRotation(spawns[size_t(i)].position, spawns[size_t(i)].rotation);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(BODY_RADIUS);
        c->SetTrigger(role != Role::Enemy);
        o->AddComponent<RigidBody>()->SetKinematic(true);
        auto* w = o->AddComponent<Walker>();
        w->localMove = spawns[size_t(i)].localMove;
        w->shoots = role == Role::PlayerShot;
        w->targetMask = enemies;
    }
    std::array<Collider*, 20> blastCache{};
    long long blasts = 0;
    int frame = 0;
    for (int i = 0; i < 10; ++i)
        engine.Step(DT);
    // The warm-up frames take in the starts and the burst of first contacts. Clearing the totals
    // here leaves only the steady state in the averages.
    Walker::contacts = Walker::found = 0;
    size_t pairs = 0;
    for (auto _ : state) {
        engine.Step(DT);
        // One mine blast a frame somewhere on the surface.
        const Spawn& at = spawns[size_t(frame++ % n)];
        blasts += Physics::OverlapSphereNonAlloc(at.position, BLAST_RADIUS, blastCache);
        pairs += world->ContactPairCount();
    }
    state.counters["pairs"] = benchmark::Counter(double(pairs) / double(state.iterations()));
    state.counters["enters"] =
        benchmark::Counter(double(Walker::contacts), benchmark::Counter::kAvgIterations);
    state.counters["found"] =
        benchmark::Counter(double(Walker::found + blasts), benchmark::Counter::kAvgIterations);
}

// ---- bare Bullet ----

// What any Bullet game needs at least: pairs where a trigger or a dynamic body takes part.
struct BareFilter final : btOverlapFilterCallback {
    // Once a filter callback is installed, Bullet no longer applies its own group and mask test,
    // so it is repeated here, in both directions. Of the pairs that pass, two kinematic solids are
    // then rejected: two enemies never pair, while a shot and an enemy do because the shot is a
    // trigger.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        return trigger || !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    }
};

// Appends whatever the broadphase reports. The list belongs to the caller, who must set it before
// a query and clear it between queries.
struct BareGather final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct BareBody {
    // The rigid body keeps a pointer to this motion state, so a BareBody must not move in memory
    // while its body exists.
    btDefaultMotionState motion;
    std::unique_ptr<btRigidBody> body;
    Vector3 position;
    Quaternion rotation;
    Vector3 localMove;
    int layer;
    bool shoots;
};

void BM_BareBullet(benchmark::State& state) {
    const int n = int(state.range(0));
    const PhysicsSettings settings = PhysicsSettings::Load(ProjectFile());
    // Must come before the lookups below, which find layers by the names applied here.
    settings.ApplyLayerNames();
    const int enemyLayer = Layers::NameToLayer("Enemy");
    const uint32_t enemies = Layers::GetMask({"Enemy"});

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    // Trigger pairs here are made of kinematic or static objects only. Debug builds of Bullet
    // print a warning at the first such pair unless this flag is already set.
    dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() |
                                  btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    btDbvtBroadphase broadphase;
    // The engine's broadphase setting, so the comparison shows the layer and not a tuning difference.
    broadphase.setVelocityPrediction(1.0f);
    gDbvtMargin = 0.2f;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    BareFilter filter;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, 0, 0));
    // A layer becomes a single bit, for example layer 3 becomes 8, to match the bits in the
    // settings' masks.
    auto group = [](int layer) { return int(1u << layer); };
    auto mask = [&](int layer) { return int(settings.collisionMasks[size_t(layer)]); };

    const int planetLayer = Layers::NameToLayer("Planet");
    btSphereShape planetShape(PLANET_RADIUS);
    btCollisionObject planet;
    planet.setCollisionShape(&planetShape);
    planet.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&planet, group(planetLayer), mask(planetLayer));

    btSphereShape shape(BODY_RADIUS);
    const std::vector<Spawn> spawns = MakeSpawns(n);
    // Held by pointer so that growing the vector leaves each BareBody in place; Bullet holds
    // addresses of its motion state and of the struct itself.
    std::vector<std::unique_ptr<BareBody>> bodies;
    for (int i = 0; i < n; ++i) {
        const Role role = RoleOf(i);
        auto b = std::make_unique<BareBody>();
        b->position = spawns[size_t(i)].position;
        b->rotation = spawns[size_t(i)].rotation;
        b->localMove = spawns[size_t(i)].localMove;
        b->layer = role == Role::Enemy        ? enemyLayer
                   : role == Role::PlayerShot ? Layers::NameToLayer("PlayerProjectile")
                                              : Layers::NameToLayer("EnemyProjectile");
        b->shoots = role == Role::PlayerShot;
        const btTransform pose(btQuaternion(b->rotation.x, b->rotation.y, b->rotation.z, b->rotation.w),
                               btVector3(b->position.x, b->position.y, b->position.z));
        // Set before the body is built, because the btRigidBody constructor takes its first
        // transform from the motion state.
        b->motion.setWorldTransform(pose);
        btRigidBody::btRigidBodyConstructionInfo info(0, &b->motion, &shape);
        b->body = std::make_unique<btRigidBody>(info);
        // Mass 0 made the constructor mark the body static. This assignment replaces the flags,
        // and must do so before addRigidBody: the world reads motion states each step only for
        // bodies it did not list as static.
        b->body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                   (role != Role::Enemy ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        b->body->setActivationState(DISABLE_DEACTIVATION);
        b->body->setUserPointer(b.get());
        world.addRigidBody(b->body.get(), group(b->layer), mask(b->layer));
        bodies.push_back(std::move(b));
    }

    std::vector<const btCollisionObject*> candidates;
    BareGather gather;
    gather.out = &candidates;
    auto overlap = [&](const Vector3& c, float r, uint32_t layers) {
        candidates.clear();
        broadphase.aabbTest(btVector3(c.x - r, c.y - r, c.z - r), btVector3(c.x + r, c.y + r, c.z + r),
                            gather);
        int hits = 0;
        // The broadphase compares boxes, which may be enlarged, so each candidate gets an exact
        // test: a homing query of radius 5 accepts centres up to 5.5 away. The planet has no user
        // pointer and drops out before its layer is read. During the move loop, the other bodies
        // are still where the last physics step left them.
        for (const btCollisionObject* o : candidates) {
            const auto* b = static_cast<const BareBody*>(o->getUserPointer());
            if (!b || !((layers >> b->layer) & 1u)) continue;
            const btVector3 p = o->getWorldTransform().getOrigin();
            if (glm::length(Vector3(p.x(), p.y(), p.z()) - c) <= r + BODY_RADIUS && hits < CACHE_SIZE) ++hits;
        }
        return hits;
    };

    std::vector<std::pair<const void*, const void*>> current, previous, changed;
    long long enters = 0, found = 0;
    size_t pairs = 0;
    int frame = 0;
    auto step = [&] {
        for (auto& b : bodies) {
            // The surface move: a straight step in the body's axes, back onto the sphere, upright.
            const Vector3 up = Vec::Normalized(b->position + b->rotation * (b->localMove * DT));
            // Read before the rotation changes below. The shortest turn from the old up to the new
            // one keeps the body upright without spinning its heading. At 6 units per second a
            // frame covers 0.1 units, about 0.002 radians on a radius of 50.
            const Vector3 oldUp = b->rotation * Vec::Up();
            b->position = up * PLANET_RADIUS;
            b->rotation = Quat::FromToRotation(oldUp, up) * b->rotation;
            b->motion.setWorldTransform(
                btTransform(btQuaternion(b->rotation.x, b->rotation.y, b->rotation.z, b->rotation.w),
                            btVector3(b->position.x, b->position.y, b->position.z)));
            if (b->shoots) found += overlap(b->position, HOMING_RADIUS, enemies);
        }
        // Zero substeps makes Bullet run exactly one step of length DT, with no accumulator that
        // could skip or double a step.
        world.stepSimulation(DT, 0);
        current.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
            // A manifold can hold points that are close but not touching, so only a distance of
            // zero or less counts. The break records each manifold once, and ordering the two
            // addresses gives a pair the same key whichever body comes first.
            for (int k = 0; k < pm->getNumContacts(); ++k)
                if (pm->getContactPoint(k).getDistance() <= 0) {
                    const void* a = pm->getBody0();
                    const void* b = pm->getBody1();
                    current.emplace_back(std::min(a, b), std::max(a, b));
                    break;
                }
        }
        // set_difference needs both lists sorted; previous already is, being last frame's current.
        // If previous holds A and B and current holds A and C, only C counts as an enter.
        std::sort(current.begin(), current.end());
        changed.clear();
        std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                            std::back_inserter(changed));
        enters += static_cast<long long>(changed.size());
        // After the swap, previous holds this frame's pairs, which is what the measuring loop adds
        // up. Both vectors keep their capacity for the next frame.
        std::swap(current, previous);
        found += overlap(spawns[size_t(frame++ % n)].position, BLAST_RADIUS, ~0u);
    };
    for (int i = 0; i < 10; ++i)
        step();
    enters = found = 0;
    for (auto _ : state) {
        step();
        pairs += previous.size();
    }
    state.counters["pairs"] = benchmark::Counter(double(pairs) / double(state.iterations()));
    state.counters["enters"] = benchmark::Counter(double(enters), benchmark::Counter::kAvgIterations);
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
    // The bodies are declared after the world and so are destroyed before it. The world's
    // destructor visits the objects it still holds, so they have to be taken out first.
    for (auto& b : bodies)
        world.removeRigidBody(b->body.get());
    world.removeCollisionObject(&planet);
    // The layer names applied at the top are static state, not tied to a local, so they are
    // dropped by hand after the last use of a layer.
    Layers::Reset();
}

}  // namespace

BENCHMARK(BM_EngineStep)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
