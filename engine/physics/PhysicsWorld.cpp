#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerTrees.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Longest single Bullet step; a longer frame is split into equal sub-steps.
constexpr float MAX_STEP = 1.0f / 30.0f;
constexpr int MAX_SUBSTEPS = 12;
// How far, in half sizes of the bounds, the broadphase stretches a moving body's bounds ahead.
constexpr float BROADPHASE_PREDICTION = 1.0f;
// How far beyond its bounds a moved body's broadphase entry reaches (Bullet's default is 0.05): a shot
// flies a third of a unit a frame, and each time it leaves its entry the tree is updated and searched for
// new pairs. Fatter entries make a few more candidate pairs, which the narrow phase turns down cheaply.
constexpr float BROADPHASE_MARGIN = 0.2f;

struct TransformSig {
    uint64_t versions;
    uint64_t chain;
};

// A fingerprint of a transform's parent chain: the local versions of every link (any change of the world
// pose changes one of them) and the links themselves (re-parenting).
TransformSig Signature(const Transform& t) {
    constexpr uint64_t PRIME = 1099511628211ull;
    uint64_t v = 1469598103934665603ull, c = v;
    for (const Transform* p = &t; p; p = p->Parent()) {
        const auto addr = uint64_t(reinterpret_cast<uintptr_t>(p));
        c = (c ^ addr) * PRIME;
        v = ((v ^ p->Version()) * PRIME ^ addr) * PRIME;
    }
    return {v, c};
}

bool IsLive(const Component& c) {
    return c.Enabled() && !c.IsDestroying() && c.GetGameObject().ActiveInHierarchy();
}

bool SameDims(const ShapeGeometry& a, const ShapeGeometry& b) {
    return a.kind == b.kind && a.coreHalf == b.coreHalf && a.radius == b.radius && a.axis == b.axis;
}

bool SamePlacement(const Vector3& p0, const Quaternion& r0, const Vector3& p1, const Quaternion& r1) {
    const float scale = 1.0f + std::max(glm::length(p0), glm::length(p1));
    return glm::length(p0 - p1) <= 1e-6f * scale && std::abs(glm::dot(r0, r1)) >= 1.0f - 1e-7f;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeGeometry& g) {
    std::unique_ptr<btCollisionShape> s;
    switch (g.kind) {
        case ShapeKind::Sphere:
            s = std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
            break;
        case ShapeKind::Box: {
            const Vector3 he = glm::max(g.coreHalf, Vector3(1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBt(he));
            // Bullet keeps its margin inside the box; keep it small against thin boxes.
            box->setMargin(std::min(0.04f, 0.5f * std::min({he.x, he.y, he.z})));
            s = std::move(box);
            break;
        }
        case ShapeKind::Capsule: {
            const float r = std::max(g.radius, 1e-4f);
            const float h = 2.0f * g.coreHalf[g.axis];
            if (h < 1e-6f)
                s = std::make_unique<btSphereShape>(r);
            else if (g.axis == 0)
                s = std::make_unique<btCapsuleShapeX>(r, h);
            else if (g.axis == 2)
                s = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                s = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    return s;
}

// The collider's shape in its body's frame (the body transform's position and rotation).
ShapeGeometry RelativeShape(const Collider& c, const RigidBody& b) {
    const Transform& ct = c.GetTransform();
    ShapeGeometry local = c.LocalShape(ct.LossyScale());
    if (&c.GetGameObject() == &b.GetGameObject()) return local;
    const Transform& bt = b.GetTransform();
    const Quaternion inv = glm::conjugate(bt.Rotation());
    return local.InFrame(inv * (ct.Position() - bt.Position()), inv * ct.Rotation());
}

// The component as T, by its type record: most components enabled or destroyed are neither colliders nor
// bodies, and a dynamic_cast is costly. A record is only ever a base of its own class's record, so a match
// makes the cast exact.
template <class T>
const TypeInfo& Record() {
    static const TypeInfo& record = T::StaticType();  // looked up once, not through a call per check
    return record;
}

template <class T>
T* As(Component* c) {
    return c && c->GetType().IsA(Record<T>()) ? static_cast<T*>(c) : nullptr;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T& item, size_t T::*index) {
    const size_t i = item.*index;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->*index = i;
    list.pop_back();
}

}  // namespace

struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return world.PairAllowed(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld& world;
};

// Bullet's own removal searches its list of moving bodies from the front, and the whole list for a
// kinematic body, which is never in it. Here each body knows its place in the list. The list changes
// exactly as with Bullet's removal: the body's entry is swapped with the last one and dropped.
struct PhysicsWorld::DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    static int& Slot(btRigidBody* body) {
        return static_cast<RigidBody*>(body->getUserPointer())->dynamicsIndex;
    }
    void addRigidBody(btRigidBody* body) override {
        const int before = m_nonStaticRigidBodies.size();
        btDiscreteDynamicsWorld::addRigidBody(body);
        if (m_nonStaticRigidBodies.size() > before) Slot(body) = before;
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        const int before = m_nonStaticRigidBodies.size();
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        if (m_nonStaticRigidBodies.size() > before) Slot(body) = before;
    }
    void removeRigidBody(btRigidBody* body) override {
        int& slot = Slot(body);
        if (slot >= 0) {
            int i = slot;
            if (i >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[i] != body)
                i = m_nonStaticRigidBodies.findLinearSearch(body);  // not expected; never trust a stale place
            const int last = m_nonStaticRigidBodies.size() - 1;
            if (i <= last) {
                m_nonStaticRigidBodies.swap(i, last);
                m_nonStaticRigidBodies.pop_back();
                if (i < last) Slot(m_nonStaticRigidBodies[i]) = i;
            }
            slot = -1;
        }
        RemoveObject(body);
    }
    void removeCollisionObject(btCollisionObject* o) override {
        if (btRigidBody* body = btRigidBody::upcast(o))
            removeRigidBody(body);
        else
            RemoveObject(o);
    }
    // Out of the broadphase and the object list, as btCollisionWorld::removeCollisionObject does, but with
    // one walk over the pairs instead of two: Bullet frees the object's collision algorithms in a first
    // walk, and dropping each of its pairs in the second frees them anyway.
    void RemoveObject(btCollisionObject* o) {
        if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
            getBroadphase()->destroyProxy(proxy, m_dispatcher1);
            o->setBroadphaseHandle(nullptr);
        }
        const int i = o->getWorldArrayIndex();
        if (i < 0) return;  // not in the list
        if (i < m_collisionObjects.size() && m_collisionObjects[i] == o) {
            const int last = m_collisionObjects.size() - 1;
            m_collisionObjects.swap(i, last);
            m_collisionObjects.pop_back();
            if (i < last) m_collisionObjects[i]->setWorldArrayIndex(i);
        } else {
            m_collisionObjects.remove(o);
        }
        o->setWorldArrayIndex(-1);
    }
};

ENGINE_REGISTER_MODULE(PhysicsWorld)

// ---- life ----

PhysicsWorld::PhysicsWorld()
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get())),
      filter(std::make_unique<PairFilter>(*this)),
      contacts(std::make_unique<ContactTracker>()),
      queryTrees(std::make_unique<LayerTrees>()) {
    layerMasks.fill(0xffffffffu);
    // Most bodies move a little every frame: bounds stretched ahead of the motion are left less often, and
    // each time one is left the tree is updated and searched for new pairs.
    static_cast<btDbvtBroadphase*>(broadphase.get())->setVelocityPrediction(BROADPHASE_PREDICTION);
    gDbvtMargin = BROADPHASE_MARGIN;  // Bullet keeps it in a global, the same for every world
    // Kinematic and static objects meet each other here by design (see the overlap filter).
    dispatcher->setDispatcherFlags(dispatcher->getDispatcherFlags() |
                                   btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Bullet keeps these filters in globals; the function finds each collider's own world.
    gCompoundChildShapePairCallback = &PhysicsWorld::ShapePairAllowed;
    gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ShapePairAllowed;
    world->setGravity(ToBt(gravity));
    // Only moving objects need new bounds each step; the others are updated when they are placed.
    world->setForceUpdateAllAabbs(false);
    owner = Engine::TryCurrent();
    Worlds().emplace_back(owner, this);
    if (Engine* engine = Engine::TryCurrent()) {
        AssetDatabase& assets = engine->Assets();
        try {
            if (std::filesystem::exists(assets.Resolve(PhysicsSettings::PROJECT_FILE)))
                ApplySettings(PhysicsSettings::Parse(assets.ReadJson(PhysicsSettings::PROJECT_FILE),
                                                     PhysicsSettings::PROJECT_FILE));
        } catch (const ContentError& e) {
            Log::Error(e.what());
        }
    }
}

std::vector<std::pair<const Engine*, PhysicsWorld*>>& PhysicsWorld::Worlds() {
    static std::vector<std::pair<const Engine*, PhysicsWorld*>> worlds;
    return worlds;
}

PhysicsWorld* PhysicsWorld::Of(const Engine* engine) {
    if (!engine) return nullptr;
    for (const auto& [e, w] : Worlds())
        if (e == engine) return w;
    return nullptr;
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(Worlds(), std::pair<const Engine*, PhysicsWorld*>(owner, this));
    // Normally empty by now (scenes go first); anything left is let go so no component points here.
    while (!colliders.empty())
        UnregisterCollider(*colliders.back());
    while (!bodies.empty())
        UnregisterBody(*bodies.back(), false);
    world.reset();
}

void PhysicsWorld::OnPhysics(Engine&, float scaledDelta) {
    if (autoSimulation) Simulate(scaledDelta);
}

void PhysicsWorld::OnComponentEnabled(Component& c, bool enabled) {
    // Every component switched on or off passes here: one walk up its type records finds either kind.
    const TypeInfo& colliderType = Record<Collider>();
    const TypeInfo& bodyType = Record<RigidBody>();
    for (const TypeInfo* t = &c.GetType(); t; t = t->Base()) {
        if (t == &colliderType) {
            auto& col = static_cast<Collider&>(c);
            if (enabled)
                RegisterCollider(col);
            else
                UnregisterCollider(col);
            return;
        }
        if (t == &bodyType) {
            auto& body = static_cast<RigidBody&>(c);
            if (enabled)
                RegisterBody(body);
            else
                UnregisterBody(body, true);
            return;
        }
    }
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* col = As<Collider>(&c)) {
        UnregisterCollider(*col);
        const uint64_t id = col->InstanceId();
        std::erase_if(ignored, [id](const auto& p) { return p.first == id || p.second == id; });
    } else if (auto* body = As<RigidBody>(&c)) {
        UnregisterBody(*body, false);
        if (!body->world) ReleaseBuild(*body);
    }
}

void PhysicsWorld::OnObjectDestroyed(SceneObject& obj) {
    // Colliders first, so the body's removal does not re-home colliders that are going too.
    for (auto& c : obj.Components())
        if (auto* col = As<Collider>(c.get())) UnregisterCollider(*col);
    for (auto& c : obj.Components())
        if (auto* body = As<RigidBody>(c.get())) {
            UnregisterBody(*body, false);
            if (!body->world) ReleaseBuild(*body);
        }
}

// ---- settings ----

void PhysicsWorld::ApplySettings(const PhysicsSettings& s) {
    s.ApplyLayerNames();
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            IgnoreLayerCollision(a, b, !s.LayersCollide(a, b));
    SetGravity(s.gravity);
    queriesHitTriggers = s.queriesHitTriggers;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity = g;
    world->setGravity(ToBt(g));
    for (RigidBody* b : bodies)
        if (b->body && !b->isKinematic) {
            b->body->setGravity(b->useGravity ? ToBt(g) : btVector3(0, 0, 0));
            b->body->activate();
        }
}

int PhysicsWorld::FilterGroup(int layer) const {
    return layer >= 0 && layer < 32 ? int(1u << layer) : 0;
}

int PhysicsWorld::FilterMask(int layer) const {
    return layer >= 0 && layer < 32 ? int(layerMasks[size_t(layer)]) : 0;
}

bool PhysicsWorld::LayersMeet(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMasks[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics::IgnoreLayerCollision: layers must be 0 to 31");
        return;
    }
    if (LayersMeet(a, b) == !ignore) return;
    if (ignore) {
        layerMasks[size_t(a)] &= ~(1u << b);
        layerMasks[size_t(b)] &= ~(1u << a);
    } else {
        layerMasks[size_t(a)] |= 1u << b;
        layerMasks[size_t(b)] |= 1u << a;
    }
    for (RigidBody* body : bodies)
        if (body->appliedLayer == a || body->appliedLayer == b)
            RefreshFilter(body->body.get(), body->appliedLayer);
    for (Collider* c : colliders)
        if (c->object && (c->appliedLayer == a || c->appliedLayer == b))
            RefreshFilter(c->object.get(), c->appliedLayer);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersMeet(a, b);
}

void PhysicsWorld::RefreshFilter(btCollisionObject* o, int layer) {
    if (!o || !o->getBroadphaseHandle()) return;
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    const bool emptyBody =
        o->getCollisionShape() && o->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE;
    proxy->m_collisionFilterGroup = emptyBody ? 0 : FilterGroup(layer);
    proxy->m_collisionFilterMask = emptyBody ? 0 : FilterMask(layer);
    world->refreshBroadphaseProxy(o);
    queryTrees->Track(*o);
}

static std::pair<uint64_t, uint64_t> IgnoreKey(const Collider& a, const Collider& b) {
    const uint64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::pair(x, y) : std::pair(y, x);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const auto key = IgnoreKey(a, b);
    if (ignore ? !ignored.insert(key).second : ignored.erase(key) == 0) return;
    for (Collider* c : {&a, &b}) {
        if (c->world != this) continue;
        if (c->inBodyShape)
            RefreshFilter(c->body->body.get(), c->body->appliedLayer);
        else
            RefreshFilter(c->object.get(), c->appliedLayer);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignored.count(IgnoreKey(a, b)) != 0;
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return !ignored.empty() && ignored.count(IgnoreKey(a, b)) != 0;
}

// ---- pair rules ----

RigidBody* PhysicsWorld::OwnerBody(const btCollisionObject& o) {
    if (o.getUserIndex() == TAG_BODY) return static_cast<RigidBody*>(o.getUserPointer());
    return static_cast<Collider*>(o.getUserPointer())->body;
}

const Collider* PhysicsWorld::SingleCollider(const btCollisionObject& o) {
    if (o.getUserIndex() == TAG_COLLIDER) return static_cast<const Collider*>(o.getUserPointer());
    const btCollisionShape* s = o.getCollisionShape();
    if (!s || s->isCompound()) return nullptr;
    return static_cast<const Collider*>(s->getUserPointer());
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& o, int childIndex) {
    if (o.getUserIndex() == TAG_COLLIDER) return static_cast<Collider*>(o.getUserPointer());
    const btCollisionShape* s = o.getCollisionShape();
    if (s && s->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        s = compound->getChildShape(childIndex);
    }
    return s ? static_cast<Collider*>(s->getUserPointer()) : nullptr;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject& o0, const btCollisionObject& o1) const {
    const RigidBody* b0 = OwnerBody(o0);
    const RigidBody* b1 = OwnerBody(o1);
    if (!b0 && !b1) return false;  // two static colliders
    if (b0 == b1) return false;    // parts of one body
    const bool trigger = !o0.hasContactResponse() || !o1.hasContactResponse();
    if (!trigger && o0.isStaticOrKinematicObject() && o1.isStaticOrKinematicObject()) return false;
    if (!ignored.empty()) {
        const Collider* c0 = SingleCollider(o0);
        const Collider* c1 = SingleCollider(o1);
        if (c0 && c1 && IsIgnored(*c0, *c1)) return false;
    }
    return true;
}

bool PhysicsWorld::ShapePairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const Collider*>(s0 ? s0->getUserPointer() : nullptr);
    const auto* c1 = static_cast<const Collider*>(s1 ? s1->getUserPointer() : nullptr);
    if (!c0 || !c1 || !c0->world) return true;
    return !c0->world->IsIgnored(*c0, *c1);
}

// ---- registration ----

void PhysicsWorld::RegisterCollider(Collider& c) {
    if (c.world == this) return;
    if (c.world) c.world->UnregisterCollider(c);
    c.world = this;
    c.worldIndex = colliders.size();
    colliders.push_back(&c);
    c.serial = nextSerial++;
    Attach(c);
}

void PhysicsWorld::UnregisterCollider(Collider& c) {
    if (c.world != this) return;
    Detach(c);
    SwapRemove(colliders, c, &Collider::worldIndex);
    c.world = nullptr;
    c.serial = 0;
}

void PhysicsWorld::CollidersBelow(const SceneObject& o, std::vector<Collider*>& out) const {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& comp : o.Components())
        if (auto* c = As<Collider>(comp.get()); c && c->world == this) out.push_back(c);
    for (const Transform* child : o.GetTransform().Children())
        CollidersBelow(child->GetGameObject(), out);
}

RigidBody* PhysicsWorld::ResolveBody(const Collider& c) const {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (auto& comp : t->GetGameObject().Components())
            if (auto* rb = As<RigidBody>(comp.get()); rb && rb->world == this) return rb;
    return nullptr;
}

void PhysicsWorld::Attach(Collider& c) {
    const TransformSig sig = Signature(c.GetTransform());
    c.transformSig = sig.versions;
    c.chainSig = sig.chain;
    c.appliedLayer = c.GetGameObject().Layer();
    if (RigidBody* b = ResolveBody(c)) {
        c.body = b;
        b->colliders.push_back(&c);
        RebuildBody(*b);
    } else {
        CreateStaticObject(c);
    }
}

void PhysicsWorld::Detach(Collider& c) {
    if (RigidBody* b = c.body) {
        std::erase(b->colliders, &c);
        c.body = nullptr;
        DestroyOwnObject(c);
        RebuildBody(*b);  // drops c's shape from the body before the shape goes
    } else {
        DestroyOwnObject(c);
    }
    c.shape.reset();
    c.inBodyShape = false;
    c.childIndex = -1;
}

void PhysicsWorld::CreateStaticObject(Collider& c) {
    const Transform& t = c.GetTransform();
    ShapeGeometry local = c.LocalShape(t.LossyScale());
    const Vector3 position = t.Position() + t.Rotation() * local.center;
    local.center = Vector3(0.0f);
    c.simLocal = local;
    c.shape = MakeShape(local);
    c.shape->setUserPointer(&c);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(ToBt(position, t.Rotation()));
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    c.object->setUserIndex(TAG_COLLIDER);
    c.object->setUserIndex2(ONE_LAYER);
    c.object->setUserPointer(&c);
    world->addCollisionObject(c.object.get(), FilterGroup(c.appliedLayer), FilterMask(c.appliedLayer));
    queryTrees->Track(*c.object);
}

void PhysicsWorld::CreateSatellite(Collider& c, RigidBody& b) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    c.object->setActivationState(DISABLE_DEACTIVATION);
    c.object->setUserIndex(TAG_COLLIDER);
    c.object->setUserIndex2(ONE_LAYER);
    c.object->setUserPointer(&c);
    c.object->setWorldTransform(b.body->getWorldTransform() * ToBt(c.offsetPosition, c.offsetRotation));
    world->addCollisionObject(c.object.get(), FilterGroup(c.appliedLayer), FilterMask(c.appliedLayer));
    queryTrees->Track(*c.object);
}

void PhysicsWorld::DestroyOwnObject(Collider& c) {
    if (!c.object) return;
    queryTrees->Untrack(*c.object);
    if (c.object->getBroadphaseHandle()) world->removeCollisionObject(c.object.get());
    c.object.reset();
}

void PhysicsWorld::PlaceSatellites(RigidBody& b, const btTransform& pose) {
    if (!b.hasSatellites) return;
    for (Collider* c : b.colliders)
        if (c->object) {
            c->object->setWorldTransform(pose * ToBt(c->offsetPosition, c->offsetRotation));
            UpdateBounds(c->object.get());
        }
}

void PhysicsWorld::RegisterBody(RigidBody& b) {
    if (b.world == this) return;
    if (b.world) b.world->UnregisterBody(b, true);
    b.world = this;
    b.worldIndex = bodies.size();
    bodies.push_back(&b);

    const Transform& t = b.GetTransform();
    if (!b.motion) b.motion = std::make_unique<BodyMotionState>();
    b.motion->pose = ToBt(t.Position(), t.Rotation());
    if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, b.motion.get(), b.emptyShape.get());
    if (b.body) {
        // Kept from when it was last on: made anew where it is, as fresh as a new one.
        b.body->~btRigidBody();
        new (b.body.get()) btRigidBody(info);
    } else {
        b.body = std::make_unique<btRigidBody>(info);
    }
    b.body->setUserIndex(TAG_BODY);
    b.body->setUserPointer(&b);
    b.body->setSleepingThresholds(0.05f, 0.05f);
    b.transformSig = Signature(t).versions;
    b.appliedLayer = b.GetGameObject().Layer();
    b.hasMovePosition = b.hasMoveRotation = b.moved = false;
    b.poseCached = false;

    // Colliders already in the world that now belong to this body (on its object or below, down to the next
    // body) move over.
    belowBody.clear();
    CollidersBelow(b.GetGameObject(), belowBody);
    for (Collider* c : belowBody) {
        if (c->body == &b || ResolveBody(*c) != &b) continue;
        if (RigidBody* old = c->body) {
            std::erase(old->colliders, c);
            c->body = nullptr;
            DestroyOwnObject(*c);
            RebuildBody(*old);
        } else {
            DestroyOwnObject(*c);
        }
        // Its shape is made for the body (or taken from what the body kept) in the rebuild below.
        c->shape.reset();
        c->body = &b;
        b.colliders.push_back(c);
    }
    if (b.colliders.empty()) {
        // Its colliders usually come next in the same pass, and the body is built once with them. Until
        // then it has the empty shape it was made with; its settings go on when it is built, enters Bullet
        // on its own at the next sync, or is put to sleep.
        b.hasSatellites = false;
        b.body->setUserIndex2(ONE_LAYER);
        b.settingsPending = true;
    } else {
        RebuildBody(b);
    }
    if (!b.isKinematic) {
        b.body->setLinearVelocity(ToBt(b.restVelocity));
        b.body->setAngularVelocity(ToBt(b.restAngularVelocity));
    }
    b.restVelocity = b.restAngularVelocity = Vector3(0.0f);
}

void PhysicsWorld::UnregisterBody(RigidBody& b, bool keep) {
    if (b.world != this) return;
    RemoveBodyFromWorld(b);
    if (keep) {
        b.body->setCollisionShape(b.emptyShape.get());
        KeepShapes(b);  // a compound that cannot be kept goes at once
    }
    std::vector<Collider*> attached;
    attached.swap(b.colliders);
    for (Collider* c : attached) {
        DestroyOwnObject(*c);
        c->body = nullptr;
        c->inBodyShape = false;
        c->childIndex = -1;
    }
    if (!keep) ReleaseBuild(b);
    SwapRemove(bodies, b, &RigidBody::worldIndex);
    b.world = nullptr;
    b.hasSatellites = false;
    b.hasMovePosition = b.hasMoveRotation = b.moved = false;
    b.pendingForce = b.pendingTorque = b.pendingImpulse = b.pendingTorqueImpulse = Vector3(0.0f);
    b.pendingVelocityChange = b.pendingAngularVelocityChange = b.pendingAngularAcceleration = Vector3(0.0f);
    for (Collider* c : attached) {
        c->shape.reset();
        if (c->world != this) continue;
        if (IsLive(*c))
            Attach(*c);  // to a body further up, or static
        else
            UnregisterCollider(*c);
    }
    // Its list keeps its room for when the body is back.
    attached.clear();
    if (b.colliders.empty()) b.colliders.swap(attached);
}

void PhysicsWorld::ReleaseBuild(RigidBody& b) {
    // The body's shape refers to the colliders' shapes: it goes first.
    b.body.reset();
    b.compound.reset();
    b.keptCompound.reset();
    b.keptShapes.clear();
    b.emptyShape.reset();
    b.motion.reset();
}

std::unique_ptr<btCompoundShape> PhysicsWorld::KeepShapes(RigidBody& b) {
    std::unique_ptr<btCompoundShape> compound = std::move(b.compound);
    bool built = false;
    for (const Collider* c : b.colliders)
        built = built || c->shape;
    // Nothing built for these colliders: what the body kept from before stays.
    if (!built) return compound;
    b.keptShapes.clear();
    b.keptCompound.reset();
    int children = 0;
    for (Collider* c : b.colliders) {
        if (!c->shape) continue;
        ShapeGeometry as = c->simLocal;
        as.center = c->offsetPosition;
        as.rotation = c->offsetRotation;
        if (compound && c->inBodyShape && c->childIndex >= 0 &&
            c->childIndex < compound->getNumChildShapes() &&
            compound->getChildShape(c->childIndex) == c->shape.get())
            ++children;
        b.keptShapes.push_back(RigidBody::KeptShape{c->InstanceId(), as, c->isTrigger, std::move(c->shape)});
    }
    // The compound goes with its shapes when it is made of exactly them; one whose children moved in
    // place is not reused, as its inner tree is not the one a new build would make.
    if (compound && children == compound->getNumChildShapes() && (children == 1 || !b.compoundMoved))
        b.keptCompound = std::move(compound);
    return compound;
}

int PhysicsWorld::BodyGroup(const RigidBody& b) const {
    if (const btBroadphaseProxy* proxy = b.body->getBroadphaseHandle()) return proxy->m_collisionFilterGroup;
    if (b.waitingIndex < 0 || b.body->getCollisionShape() == b.emptyShape.get()) return 0;
    return FilterGroup(b.appliedLayer);
}

void PhysicsWorld::AddBodyToWorld(RigidBody& b) {
    const bool empty = b.body->getCollisionShape() == b.emptyShape.get();
    world->addRigidBody(b.body.get(), empty ? 0 : FilterGroup(b.appliedLayer),
                        empty ? 0 : FilterMask(b.appliedLayer));
    // The query trees take it in MarkLayers, which RebuildBody runs next; one added at the sync has no
    // colliders to be found by, or was filed already while it waited.
}

void PhysicsWorld::AddBodyAtSync(RigidBody& b) {
    if (busy) {
        // Built by a contact call: the next step is a frame away, so it goes in now as before.
        AddBodyToWorld(b);
        return;
    }
    if (b.waitingIndex >= 0) return;
    b.waitingIndex = int(waiting.size());
    waiting.push_back(&b);
}

void PhysicsWorld::AddWaitingBodies() {
    // In the order they were built, as they would have entered one by one.
    for (RigidBody* b : waiting)
        if (b) {
            b->waitingIndex = -1;
            AddBodyToWorld(*b);
        }
    waiting.clear();
}

void PhysicsWorld::MarkLayers(RigidBody& b) {
    bool one = true;
    for (const Collider* c : b.colliders)
        one = one && (!c->inBodyShape || c->appliedLayer == b.appliedLayer);
    b.body->setUserIndex2(one ? ONE_LAYER : 0);
    queryTrees->Track(*b.body, BodyGroup(b));
}

void PhysicsWorld::RemoveBodyFromWorld(RigidBody& b) {
    if (!b.body) return;
    queryTrees->Untrack(*b.body);
    if (b.waitingIndex >= 0) {
        // Never entered Bullet: its place in the waiting list is left empty.
        waiting[size_t(b.waitingIndex)] = nullptr;
        b.waitingIndex = -1;
    }
    if (b.body->getBroadphaseHandle()) world->removeRigidBody(b.body.get());
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
    btRigidBody* rb = b.body.get();
    // Only the broadphase entry is remade: the dynamics world's list of moving bodies is searched linearly
    // on removal, so a body keeps its place there unless it turns static or back.
    const bool inWorld = rb->getBroadphaseHandle() != nullptr;
    const bool wasStatic = rb->isStaticObject();
    if (inWorld) {
        queryTrees->Untrack(*rb);
        static_cast<DynamicsWorld*>(world.get())->RemoveObject(rb);
    }
    // The shapes as built go aside, alive until the new ones are in place; they are taken back when the
    // same colliders are there with the same geometry (a body shown again, or rebuilt for other reasons).
    std::unique_ptr<btCompoundShape> oldCompound = KeepShapes(b);
    bool anySolid = false;
    for (Collider* c : b.colliders) {
        DestroyOwnObject(*c);
        anySolid = anySolid || !c->isTrigger;
    }
    // Solid colliders form the body's shape; when it has none, its triggers do. Triggers beside solid
    // colliders ride on objects of their own that follow the body.
    bool same = !b.colliders.empty() && b.colliders.size() == b.keptShapes.size();
    size_t inShape = 0;
    Collider* first = nullptr;
    b.hasSatellites = false;
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        Collider* c = b.colliders[i];
        const ShapeGeometry rel = RelativeShape(*c, b);
        if (same) {
            const RigidBody::KeptShape& k = b.keptShapes[i];
            same = k.collider == c->InstanceId() && k.trigger == c->isTrigger && SameDims(k.built, rel) &&
                   k.built.center == rel.center && k.built.rotation == rel.rotation;
        }
        c->offsetPosition = rel.center;
        c->offsetRotation = rel.rotation;
        c->inBodyShape = !anySolid || !c->isTrigger;
        c->childIndex = -1;
        c->simLocal = rel;
        if (c->inBodyShape) {
            if (!first) first = c;
            ++inShape;
        } else {
            c->simLocal.center = Vector3(0.0f);
            c->simLocal.rotation = Quat::Identity();
            b.hasSatellites = true;
        }
    }
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        Collider* c = b.colliders[i];
        c->shape = same ? std::move(b.keptShapes[i].shape) : MakeShape(c->simLocal);
        c->shape->setUserPointer(c);
    }
    btCollisionShape* shape = b.emptyShape.get();
    if (inShape == 1 &&
        SamePlacement(first->offsetPosition, first->offsetRotation, Vector3(0.0f), Quat::Identity())) {
        first->simLocal.center = Vector3(0.0f);
        first->simLocal.rotation = Quat::Identity();
        shape = first->shape.get();
    } else if (inShape > 0) {
        if (same && b.keptCompound) {
            b.compound = std::move(b.keptCompound);
            int child = 0;
            for (Collider* c : b.colliders)
                if (c->inBodyShape) c->childIndex = child++;
        } else {
            b.compound = std::make_unique<btCompoundShape>(true, int(inShape));
            b.compoundMoved = false;
            for (Collider* c : b.colliders)
                if (c->inBodyShape) {
                    c->childIndex = b.compound->getNumChildShapes();
                    b.compound->addChildShape(ToBt(c->offsetPosition, c->offsetRotation), c->shape.get());
                }
        }
        shape = b.compound.get();
    }
    rb->setCollisionShape(shape);
    // Kept shapes not taken back go now; a body still without colliders keeps them for when they come.
    if (!b.colliders.empty()) {
        b.keptShapes.clear();
        b.keptCompound.reset();
    }
    ApplyBodySettings(b, anySolid);
    if (inWorld && rb->isStaticObject() == wasStatic) {
        const bool empty = shape == b.emptyShape.get();
        world->btCollisionWorld::addCollisionObject(rb, empty ? 0 : FilterGroup(b.appliedLayer),
                                                    empty ? 0 : FilterMask(b.appliedLayer));
    } else if (inWorld) {
        world->removeRigidBody(rb);  // out of the body lists; its broadphase entry is gone
        AddBodyToWorld(b);
    } else if (shape != b.emptyShape.get()) {
        AddBodyAtSync(b);
    }
    // A new body without colliders yet waits outside Bullet until one joins it (usually in the same enable
    // pass) or the next sync, rather than entering the broadphase twice.
    MarkLayers(b);
    for (Collider* c : b.colliders)
        if (!c->inBodyShape) CreateSatellite(*c, b);
}

void PhysicsWorld::ApplyBodySettings(RigidBody& b, bool anySolid) {
    b.settingsPending = false;
    btRigidBody* rb = b.body.get();
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!anySolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const bool empty = rb->getCollisionShape() == b.emptyShape.get();
    if (b.isKinematic) {
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        // Kinematic bodies never sleep: a resting one still meets what moves into it.
        rb->forceActivationState(DISABLE_DEACTIVATION);
        // No velocity from the pose it was last given.
        rb->setInterpolationWorldTransform(rb->getWorldTransform());
        b.motion->pose = rb->getWorldTransform();
    } else {
        rb->setCollisionFlags(flags);
        const float mass = std::max(b.mass, 1e-7f);
        btVector3 inertia(mass * 0.4f, mass * 0.4f, mass * 0.4f);
        if (!empty) rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb->setMassProps(mass, inertia);
        rb->updateInertiaTensor();
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    // No gyroscopic torque, as in the well-known engine: spheres (nearly every body here) have none anyway,
    // and Bullet would work it out for every awake body each step.
    rb->setFlags((rb->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    rb->setGravity(b.useGravity && !b.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
    rb->setDamping(damping(b.drag), damping(b.angularDrag));
    auto axis = [&](RigidbodyConstraints c) { return HasConstraint(b.constraints, c) ? 0.0f : 1.0f; };
    rb->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                  axis(RigidbodyConstraints::FreezePositionY),
                                  axis(RigidbodyConstraints::FreezePositionZ)));
    rb->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                   axis(RigidbodyConstraints::FreezeRotationY),
                                   axis(RigidbodyConstraints::FreezeRotationZ)));
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    if (c.world != this) return;
    if (c.body) {
        RebuildBody(*c.body);
    } else {
        DestroyOwnObject(c);
        c.shape.reset();
        CreateStaticObject(c);
    }
}

void PhysicsWorld::BodySettingsChanged(RigidBody& b) {
    if (b.world != this) return;
    // Only a change between kinematic and dynamic changes which pairs the broadphase may keep; mass, drag,
    // gravity and constraints are set on the body where it is, so it is not taken out and put back.
    const bool wasKinematic = b.body->isKinematicObject();
    if (wasKinematic != b.isKinematic) {
        RebuildBody(b);
        return;
    }
    bool anySolid = false;
    for (const Collider* c : b.colliders)
        anySolid = anySolid || !c->isTrigger;
    ApplyBodySettings(b, anySolid);
}

// ---- state changes from the body ----

void PhysicsWorld::TeleportBody(RigidBody& b, const Vector3* position, const Quaternion* rotation) {
    if (b.world != this) return;
    btTransform t = b.body->getWorldTransform();
    if (position) t.setOrigin(ToBt(*position));
    if (rotation) t.setRotation(ToBt(*rotation));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.motion->pose = t;
    b.poseCached = false;
    if (!b.isKinematic) b.body->activate(true);
    UpdateBounds(b.body.get());
    PlaceSatellites(b, t);
    b.moved = true;
}

void PhysicsWorld::SetBodyVelocity(RigidBody& b, const Vector3* linear, const Vector3* angular) {
    if (b.world != this || b.isKinematic) return;
    if (linear) b.body->setLinearVelocity(ToBt(*linear));
    if (angular) b.body->setAngularVelocity(ToBt(*angular));
    if ((linear && *linear != Vector3(0.0f)) || (angular && *angular != Vector3(0.0f)))
        b.body->activate(true);
}

ShapeGeometry PhysicsWorld::SimulatedShape(const Collider& c) const {
    const btCollisionObject* o =
        c.inBodyShape ? static_cast<const btCollisionObject*>(c.body->body.get()) : c.object.get();
    if (!o) return c.WorldShape();
    const btTransform& t = o->getWorldTransform();
    return c.simLocal.InFrame(FromBt(t.getOrigin()), FromBt(t.getRotation()));
}

// ---- the frame ----

void PhysicsWorld::TeleportToTransform(RigidBody& b) {
    const Transform& t = b.GetTransform();
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.motion->pose = pose;
    b.poseCached = false;
    if (!b.isKinematic) b.body->activate(true);
    UpdateBounds(b.body.get());
    PlaceSatellites(b, pose);
}

void PhysicsWorld::ColliderMoved(Collider& c) {
    if (RigidBody* b = c.body) {
        const ShapeGeometry rel = RelativeShape(c, *b);
        if (!SameDims(rel, c.simLocal)) {
            RebuildBody(*b);
            return;
        }
        if (SamePlacement(rel.center, rel.rotation, c.offsetPosition, c.offsetRotation)) return;
        if (c.inBodyShape && c.childIndex < 0) {
            RebuildBody(*b);  // no longer at the body's origin: it needs a compound
            return;
        }
        c.offsetPosition = rel.center;
        c.offsetRotation = rel.rotation;
        if (c.inBodyShape) {
            c.simLocal.center = rel.center;
            c.simLocal.rotation = rel.rotation;
            b->compound->updateChildTransform(c.childIndex, ToBt(rel.center, rel.rotation));
            b->compoundMoved = true;
            UpdateBounds(b->body.get());
        } else {
            PlaceSatellites(*b, b->isKinematic ? b->motion->pose : b->body->getWorldTransform());
        }
        return;
    }
    const Transform& t = c.GetTransform();
    ShapeGeometry local = c.LocalShape(t.LossyScale());
    const Vector3 position = t.Position() + t.Rotation() * local.center;
    local.center = Vector3(0.0f);
    if (!SameDims(local, c.simLocal)) {
        DestroyOwnObject(c);
        c.shape.reset();
        CreateStaticObject(c);
        return;
    }
    c.object->setWorldTransform(ToBt(position, t.Rotation()));
    UpdateBounds(c.object.get());
}

void PhysicsWorld::SyncTransforms() {
    AddWaitingBodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
        RigidBody& b = *bodies[i];
        if (!b.body->getBroadphaseHandle()) {
            if (b.settingsPending) ApplyBodySettings(b, false);
            AddBodyToWorld(b);  // still without colliders: it moves all the same
        }
        const int layer = b.GetGameObject().Layer();
        if (layer != b.appliedLayer) {
            b.appliedLayer = layer;
            RefreshFilter(b.body.get(), layer);
            MarkLayers(b);
        }
        const uint64_t sig = Signature(b.GetTransform()).versions;
        if (sig != b.transformSig) {
            b.transformSig = sig;
            TeleportToTransform(b);
        }
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        const int layer = c.GetGameObject().Layer();
        if (layer != c.appliedLayer) {
            c.appliedLayer = layer;
            RefreshFilter(c.object.get(), layer);
            if (c.body && c.inBodyShape) MarkLayers(*c.body);
        }
        // On its body's own transform, which did not change since both were recorded: nothing to do.
        if (c.body && &c.GetTransform() == &c.body->GetTransform() && c.transformSig == c.body->transformSig)
            continue;
        const TransformSig sig = Signature(c.GetTransform());
        if (sig.versions == c.transformSig) continue;
        if (sig.chain != c.chainSig) {
            // Re-parented: it may belong to another body now.
            Detach(c);
            Attach(c);
            continue;
        }
        c.transformSig = sig.versions;
        ColliderMoved(c);
    }
}

void PhysicsWorld::Simulate(float dt) {
    if (busy) {
        Log::Error("Physics::Simulate: not allowed while a physics step or its contact calls are running");
        return;
    }
    busy = true;
    SyncTransforms();
    if (dt > 0) {
        StepWorld(dt);
        WriteBack();
        queryTrees->Optimize();
        contacts->Collect(*this, *dispatcher);
        contacts->Deliver(*this);
    }
    busy = false;
}

void PhysicsWorld::StepWorld(float dt) {
    forced.clear();
    travels.clear();
    const int steps = std::clamp(int(std::ceil(dt / MAX_STEP - 1e-4f)), 1, MAX_SUBSTEPS);
    for (RigidBody* b : bodies) {
        btRigidBody* rb = b->body.get();
        if (b->hasMovePosition || b->hasMoveRotation) {
            btTransform target = b->isKinematic ? b->motion->pose : rb->getWorldTransform();
            if (b->hasMovePosition) target.setOrigin(ToBt(b->movePosition));
            if (b->hasMoveRotation) target.setRotation(ToBt(b->moveRotation));
            if (b->isKinematic) {
                // In one step Bullet moves it straight to the target; over sub-steps it travels evenly.
                if (steps > 1) {
                    const btTransform& from = rb->getWorldTransform();
                    travels.push_back(Travel{b, FromBt(from.getOrigin()), FromBt(target.getOrigin()),
                                             FromBt(from.getRotation()), FromBt(target.getRotation())});
                }
                b->motion->pose = target;
                // The write-back hands these to the transform as given, without reading them back out of
                // Bullet's matrix.
                b->movedToTarget = b->hasMovePosition && b->hasMoveRotation;
            } else {
                rb->setWorldTransform(target);
                rb->setInterpolationWorldTransform(target);
                b->motion->pose = target;
                // Awake, so the step refreshes its bounds before it looks for pairs, and the write-back after
                // it refiles the body for the queries.
                rb->activate(true);
            }
            // Triggers riding on the body meet what the body meets at the end of the step.
            PlaceSatellites(*b, target);
            b->hasMovePosition = b->hasMoveRotation = false;
            b->moved = true;
            b->poseCached = false;
        }
        if (!b->isKinematic) {
            const Vector3 zero(0.0f);
            b->pendingAngularVelocityChange += b->pendingAngularAcceleration * dt;
            if (b->pendingForce != zero || b->pendingTorque != zero)
                forced.push_back(Forced{b, b->pendingForce, b->pendingTorque});
            if (b->pendingImpulse != zero || b->pendingTorqueImpulse != zero ||
                b->pendingVelocityChange != zero || b->pendingAngularVelocityChange != zero) {
                rb->activate(true);
                rb->applyCentralImpulse(ToBt(b->pendingImpulse));
                rb->applyTorqueImpulse(ToBt(b->pendingTorqueImpulse));
                rb->setLinearVelocity(rb->getLinearVelocity() +
                                      ToBt(b->pendingVelocityChange) * rb->getLinearFactor());
                rb->setAngularVelocity(rb->getAngularVelocity() +
                                       ToBt(b->pendingAngularVelocityChange) * rb->getAngularFactor());
            }
            b->velocityAtStep = FromBt(rb->getLinearVelocity());
            b->activeBeforeStep = rb->isActive();
        }
        b->pendingForce = b->pendingTorque = b->pendingImpulse = b->pendingTorqueImpulse = Vector3(0.0f);
        b->pendingVelocityChange = b->pendingAngularVelocityChange = b->pendingAngularAcceleration =
            Vector3(0.0f);
    }

    const float h = dt / float(steps);
    for (int i = 1; i <= steps; ++i) {
        for (const Forced& f : forced) {
            f.body->body->activate(true);
            f.body->body->applyCentralForce(ToBt(f.force));
            f.body->body->applyTorque(ToBt(f.torque));
        }
        if (steps > 1)
            for (const Travel& t : travels) {
                const float k = float(i) / float(steps);
                t.body->motion->pose =
                    ToBt(glm::mix(t.fromPos, t.toPos, k), Quat::Slerp(t.fromRot, t.toRot, k));
            }
        world->stepSimulation(h, 0);
    }
    for (RigidBody* b : bodies)
        if (b->isKinematic) b->velocityAtStep = FromBt(b->body->getLinearVelocity());
}

void PhysicsWorld::RecordWrittenPose(RigidBody& b) {
    b.transformSig = Signature(b.GetTransform()).versions;
    for (Collider* c : b.colliders)
        c->transformSig =
            &c->GetTransform() == &b.GetTransform() ? b.transformSig : Signature(c->GetTransform()).versions;
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* b : bodies) {
        btRigidBody* rb = b->body.get();
        // A body that fell asleep in this step still moved in it.
        const bool write = b->isKinematic ? b->moved : (b->moved || rb->isActive() || b->activeBeforeStep);
        if (!write) continue;
        b->moved = false;
        const btTransform& pose = b->isKinematic ? b->motion->pose : rb->getWorldTransform();
        const bool given = b->isKinematic && b->movedToTarget;
        b->movedToTarget = false;
        const Vector3 p = given ? b->movePosition : FromBt(pose.getOrigin());
        const Quaternion q = given ? b->moveRotation : FromBt(pose.getRotation());
        b->cachedPosition = p;
        b->cachedRotation = q;
        b->poseCached = true;
        Transform& t = b->GetTransform();
        const bool movedTo = t.Position() != p, turned = t.Rotation() != q;
        if (movedTo && turned)
            t.SetPositionAndRotation(p, q);
        else if (movedTo)
            t.SetPosition(p);
        else if (turned)
            t.SetRotation(q);
        RecordWrittenPose(*b);
        PlaceSatellites(*b, pose);
        // Bullet updates bounds before it integrates, so a dynamic body's are a step behind; the queries
        // until the next step need them where the body is now. Kinematic bodies were placed before.
        if (!b->isKinematic && rb->getBroadphaseHandle())
            UpdateBounds(rb);
        else if (const btBroadphaseProxy* proxy = rb->getBroadphaseHandle())
            queryTrees->Track(*rb, proxy->m_collisionFilterGroup, proxy->m_aabbMin,
                              proxy->m_aabbMax);  // Bullet placed it in the step
    }
}

void PhysicsWorld::UpdateBounds(btCollisionObject* o) {
    if (!o->getBroadphaseHandle()) {
        // A body waiting to enter Bullet gets its bounds there when it enters; the queries need them now.
        if (o->getUserIndex() == TAG_BODY) {
            const RigidBody& b = *static_cast<RigidBody*>(o->getUserPointer());
            if (b.waitingIndex >= 0) queryTrees->Track(*o, BodyGroup(b));
        }
        return;
    }
    // An awake object gets its broadphase bounds from the next step before any pair is looked for (and the
    // queries search the trees, not the broadphase): until then only the trees need them.
    if (!o->isActive()) world->updateSingleAabb(o);
    queryTrees->Track(*o);
}

void PhysicsWorld::BodyFallingAsleep(RigidBody& b) {
    if (b.world != this) return;
    // Settings waiting for the body to be built would wake it again.
    if (b.settingsPending) ApplyBodySettings(b, false);
    // The step leaves a sleeping body's bounds alone: they are brought to where it is first.
    if (b.body->getBroadphaseHandle()) world->updateSingleAabb(b.body.get());
}

size_t PhysicsWorld::ContactPairCount() const {
    return contacts->PairCount();
}

}  // namespace engine
