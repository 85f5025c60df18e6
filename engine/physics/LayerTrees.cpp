#include "engine/physics/LayerTrees.h"

#include <bit>

#include "engine/physics/BulletBridge.h"

namespace engine {
namespace {

// How far a leaf reaches beyond its object's bounds: moves within it touch no tree.
constexpr btScalar LEAF_MARGIN = 0.5f;

struct Collect final : btDbvt::ICollide {
    explicit Collect(std::vector<const btCollisionObject*>& out) : out(out) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        out.push_back(static_cast<const btCollisionObject*>(leaf->data));
    }
    std::vector<const btCollisionObject*>& out;
};

}  // namespace

int LayerTrees::TreeOf(const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return -1;
    const auto group = uint32_t(proxy->m_collisionFilterGroup);
    if (group == 0) return -1;
    if (o.getUserIndex2() != ONE_LAYER) return MIXED;
    return std::countr_zero(group);
}

void LayerTrees::Track(btCollisionObject& o) {
    const int tree = TreeOf(o);
    if (tree < 0) {
        Untrack(o);
        return;
    }
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    btDbvtVolume volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    int slot = o.getUserIndex3();
    if (slot >= 0 && size_t(slot) < leaves.size() && leaves[size_t(slot)].object == &o) {
        Leaf& leaf = leaves[size_t(slot)];
        if (leaf.tree == tree) {
            trees[size_t(tree)].update(leaf.node, volume, LEAF_MARGIN);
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
    leaves[size_t(slot)] = Leaf{&o, trees[size_t(tree)].insert(volume, &o), tree};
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

void LayerTrees::Query(const btVector3& min, const btVector3& max, uint32_t layerMask,
                       std::vector<const btCollisionObject*>& out) {
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    Collect collect{out};
    const auto walk = [&](int tree) {
        const btDbvt& t = trees[size_t(tree)];
        if (t.m_root) t.collideTVNoStackAlloc(t.m_root, box, stack, collect);
    };
    for (uint32_t mask = layerMask; mask != 0; mask &= mask - 1)
        walk(std::countr_zero(mask));
    walk(MIXED);
}

}  // namespace engine
