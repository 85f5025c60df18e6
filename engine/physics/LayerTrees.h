#pragma once
// Internal to engine/physics: the bounds the world queries search, one tree per layer (and one for bodies
// whose colliders sit on several layers), so a query for the enemies never walks the shots' leaves. Leaves
// are the bounds of each collision object in the world where it is now (computed here, as Bullet's
// broadphase may not have them until its next step), grown by a margin so that a small move costs a
// containment check; the world refiles an object whenever it moves or its filter changes.
#include <array>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

class btCollisionObject;

namespace engine {

class LayerTrees {
public:
    LayerTrees() = default;
    LayerTrees(const LayerTrees&) = delete;
    LayerTrees& operator=(const LayerTrees&) = delete;

    // Files the object under its layer's tree with its bounds now; an object that is not in the
    // broadphase, or whose filter group is empty (a body without colliders), leaves the trees.
    void Track(btCollisionObject& o);
    // The same with the filter group it has or is about to have in the broadphase (a body waiting to
    // enter it is found by the queries all the same).
    void Track(btCollisionObject& o, int group);
    // The same with bounds the caller knows are current (Bullet's proxy right after its step).
    void Track(btCollisionObject& o, int group, const btVector3& min, const btVector3& max);
    void Untrack(btCollisionObject& o);
    // The objects whose bounds may touch the sphere, from the trees of the mask's layers and the mixed
    // tree.
    void QuerySphere(const btVector3& centre, btScalar radius, uint32_t layerMask,
                     std::vector<const btCollisionObject*>& out);
    // The objects whose bounds, grown by `radius`, the segment from..to may cross, from the same trees.
    void QueryRay(const btVector3& from, const btVector3& to, btScalar radius, uint32_t layerMask,
                  std::vector<const btCollisionObject*>& out);
    // Rebalances a little of every tree that changed since the last call, as Bullet does for its
    // broadphase each step: leaves refiled where they moved leave the trees lopsided over time.
    void Optimize();
    size_t Count() const { return leaves.size() - freeSlots.size(); }

private:
    static constexpr int MIXED = 32;
    struct Leaf {
        btCollisionObject* object = nullptr;
        btDbvtNode* node = nullptr;
        int tree = -1;
        // The object's own bounds when last filed (not the leaf's grown box); the corner also gives the
        // move since then.
        btVector3 lastMin{0, 0, 0};
        btVector3 lastMax{0, 0, 0};
        void Fit(const btVector3& min, const btVector3& max);
    };
    struct Collect;
    static int GroupOf(const btCollisionObject& o);
    static int TreeOf(const btCollisionObject& o, int group);
    static void Bounds(const btCollisionObject& o, btVector3& min, btVector3& max);

    std::array<btDbvt, 33> trees;
    std::vector<Leaf> leaves;  // by the object's user index 3
    std::vector<int> freeSlots;
    btAlignedObjectArray<const btDbvtNode*> stack;
    std::vector<const btDbvtNode*> walkStack;
};

}  // namespace engine
