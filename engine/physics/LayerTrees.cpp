#include "engine/physics/LayerTrees.h"

#include <bit>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletBridge.h"

namespace engine {
namespace {

// How far a leaf reaches beyond its object's bounds: moves within it touch no tree.
constexpr btScalar LEAF_MARGIN = 0.5f;
// A leaf that is left is stretched this many of the object's last moves ahead, so a shot flying straight
// is refiled every few frames rather than every frame. Moves longer than MAX_PREDICTED_MOVE (a teleport)
// stretch nothing.
constexpr btScalar LOOKAHEAD_MOVES = 3.0f;
constexpr btScalar MAX_PREDICTED_MOVE = 1.0f;

// A tree leaf's data is the object's slot in `leaves`, so a walk reads the compact leaf record, not the
// object, until the object is known to be a candidate.
void* SlotData(int slot) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(slot));
}
size_t SlotOf(const btDbvtNode* n) {
    return static_cast<size_t>(reinterpret_cast<intptr_t>(n->data));
}

}  // namespace

struct LayerTrees::Collect final : btDbvt::ICollide {
    Collect(const std::vector<Leaf>& leaves, std::vector<const btCollisionObject*>& out)
        : leaves(leaves), out(out) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { out.push_back(leaves[SlotOf(leaf)].object); }
    const std::vector<Leaf>& leaves;
    std::vector<const btCollisionObject*>& out;
};

void LayerTrees::Leaf::Fit(const btVector3& min, const btVector3& max) {
    lastMin = min;
    lastMax = max;
}

int LayerTrees::GroupOf(const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    return proxy ? proxy->m_collisionFilterGroup : 0;
}

int LayerTrees::TreeOf(const btCollisionObject& o, int group) {
    if (group == 0) return -1;
    if (o.getUserIndex2() != ONE_LAYER) return MIXED;
    return std::countr_zero(uint32_t(group));
}

void LayerTrees::Bounds(const btCollisionObject& o, btVector3& min, btVector3& max) {
    // As Bullet's broadphase has them after a bounds update: grown by the contact threshold, and for a
    // moving body also covering where it was interpolated from.
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    if (o.getInternalType() == btCollisionObject::CO_RIGID_BODY && !o.isStaticOrKinematicObject()) {
        btVector3 min2, max2;
        o.getCollisionShape()->getAabb(o.getInterpolationWorldTransform(), min2, max2);
        min.setMin(min2 - threshold);
        max.setMax(max2 + threshold);
    }
}

void LayerTrees::Track(btCollisionObject& o) {
    Track(o, GroupOf(o));
}

void LayerTrees::Track(btCollisionObject& o, int group) {
    if (group == 0 || !o.getCollisionShape()) {
        Untrack(o);
        return;
    }
    btVector3 min, max;
    Bounds(o, min, max);
    Track(o, group, min, max);
}

void LayerTrees::Track(btCollisionObject& o, int group, const btVector3& min, const btVector3& max) {
    const int tree = TreeOf(o, group);
    if (tree < 0) {
        Untrack(o);
        return;
    }
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    int slot = o.getUserIndex3();
    if (slot >= 0 && size_t(slot) < leaves.size() && leaves[size_t(slot)].object == &o) {
        Leaf& leaf = leaves[size_t(slot)];
        if (leaf.tree == tree) {
            // Most moves stay inside the leaf's margin: nothing to refile.
            if (leaf.node->volume.Contain(volume)) {
                leaf.Fit(min, max);
                return;
            }
            const btVector3 move = min - leaf.lastMin;
            leaf.Fit(min, max);
            const btVector3 ahead = move.length2() <= MAX_PREDICTED_MOVE * MAX_PREDICTED_MOVE
                                        ? move * LOOKAHEAD_MOVES
                                        : btVector3(0, 0, 0);
            trees[size_t(tree)].update(leaf.node, volume, ahead, LEAF_MARGIN);
            return;
        }
        trees[size_t(leaf.tree)].remove(leaf.node);
    } else if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = int(leaves.size());
        leaves.emplace_back();
    }
    volume.Expand(btVector3(LEAF_MARGIN, LEAF_MARGIN, LEAF_MARGIN));
    Leaf& leaf = leaves[size_t(slot)];
    leaf = Leaf{&o, trees[size_t(tree)].insert(volume, SlotData(slot)), tree};
    leaf.Fit(min, max);
    o.setUserIndex3(slot);
}

void LayerTrees::Untrack(btCollisionObject& o) {
    const int slot = o.getUserIndex3();
    if (slot < 0 || size_t(slot) >= leaves.size() || leaves[size_t(slot)].object != &o) return;
    Leaf& leaf = leaves[size_t(slot)];
    trees[size_t(leaf.tree)].remove(leaf.node);
    leaf = Leaf{};
    freeSlots.push_back(slot);
    o.setUserIndex3(-1);
}

void LayerTrees::Optimize() {
    for (btDbvt& t : trees)
        if (t.m_root) t.optimizeIncremental(1 + t.m_leaves / 100);
}

void LayerTrees::QuerySphere(const btVector3& centre, btScalar radius, uint32_t layerMask,
                             std::vector<const btCollisionObject*>& out) {
    const btVector3 extent(radius, radius, radius);
    const btDbvtVolume box = btDbvtVolume::FromMM(centre - extent, centre + extent);
    // A plain depth-first walk: the queries are many and small (a homing shot's every frame), and
    // Bullet's generic walk pays a virtual call per leaf and a growable stack per node. A leaf's box is
    // grown by its margin: the object's own box, kept in the leaf record, tells first whether it can reach
    // the sphere at all (from most of the query box's corners it cannot), before the object itself is read.
    const auto walk = [&](const btDbvt& t) {
        if (!t.m_root) return;
        walkStack.clear();
        walkStack.push_back(t.m_root);
        while (!walkStack.empty()) {
            const btDbvtNode* n = walkStack.back();
            walkStack.pop_back();
            if (!Intersect(n->volume, box)) continue;
            if (n->isleaf()) {
                // The squared distance from the centre to the object's own box.
                const Leaf& leaf = leaves[SlotOf(n)];
                btScalar d2 = 0;
                for (int i = 0; i < 3; ++i) {
                    const btScalar below = leaf.lastMin[i] - centre[i], above = centre[i] - leaf.lastMax[i];
                    const btScalar gap = below > 0 ? below : above > 0 ? above : 0;
                    d2 += gap * gap;
                }
                if (d2 <= radius * radius) out.push_back(leaf.object);
            } else {
                walkStack.push_back(n->childs[0]);
                walkStack.push_back(n->childs[1]);
            }
        }
    };
    for (uint32_t mask = layerMask; mask != 0; mask &= mask - 1)
        walk(trees[size_t(std::countr_zero(mask))]);
    walk(trees[MIXED]);
}

void LayerTrees::QueryRay(const btVector3& from, const btVector3& to, btScalar radius, uint32_t layerMask,
                          std::vector<const btCollisionObject*>& out) {
    const btVector3 delta = to - from;
    const btScalar length = delta.length();
    const btVector3 dir = length > 0 ? delta / length : btVector3(1, 0, 0);
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < 0;
    }
    const btVector3 grow(radius, radius, radius);
    Collect collect{leaves, out};
    const auto walk = [&](int tree) {
        const btDbvt& t = trees[size_t(tree)];
        if (t.m_root)
            t.rayTestInternal(t.m_root, from, to, inverse, signs, length, -grow, grow, stack, collect);
    };
    for (uint32_t mask = layerMask; mask != 0; mask &= mask - 1)
        walk(std::countr_zero(mask));
    walk(MIXED);
}

}  // namespace engine
