/*
 * Exercises the helpers that show, find, copy, parent, destroy, rotate and layer-test scene
 * objects, each against a small hierarchy built in a fresh FrameHarness. One component carries a
 * value that must survive copying, and the other counts notifications about destroyed children.
 * Placement checks compare local and world coordinates separately, since a parent's position and
 * scale make them differ. Deferred destruction completes only when the harness steps a frame, so
 * the order of checks around Step matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "src/util/IChildrenDestroyedReceiver.h"
#include "src/util/UtilityExtensions.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::testing::FrameHarness;

class ExtMarker : public engine::Component {
    ENGINE_TYPE(ExtMarker, engine::Component)
public:
    int value = 0;
    // Copies are made through reflection, so the field must be listed to be copied.
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("value", value);
    }
};

// Counts how often the notification arrives, so a test can tell one call per DestroyChildren from
// one call per child.
class ExtListener : public engine::Component, public IChildrenDestroyedReceiver {
    ENGINE_TYPE(ExtListener, engine::Component)
public:
    int calls = 0;
    void OnChildrenDestroyed() override { ++calls; }
};

}  // namespace

ENGINE_REGISTER_TYPE(ExtMarker)
ENGINE_REGISTER_TYPE(ExtListener)

namespace {

// Compares each axis within 1e-4, because scaled and rotated placements pass through float
// arithmetic and need not match bit for bit.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SceneObjectExtensionsTest, ShowHideAndVisibility) {
    FrameHarness h;
    SceneObject* parent = h.Create("Parent");
    SceneObject* child = h.Create("Child", &parent->GetTransform());
    auto* m = child->AddComponent<ExtMarker>();
    // Hiding the parent leaves the child's own active flag set. The child is therefore visible
    // locally but not in the hierarchy, and showing the parent brings it back without touching the
    // child.
    UtilityExtensions::Hide(*parent);
    EXPECT_TRUE(UtilityExtensions::IsVisibleLocal(*m));
    EXPECT_FALSE(UtilityExtensions::IsVisible(*m));
    UtilityExtensions::Show(*parent);
    EXPECT_TRUE(UtilityExtensions::IsVisible(*m));
    // Given a component, Hide switches the scene object that owns it, as the check on the child
    // shows.
    UtilityExtensions::Hide(*m);
    EXPECT_FALSE(child->ActiveSelf());
    ObjectExtensions::SetActive(*m, true);
    EXPECT_TRUE(child->ActiveSelf());
    // With false as its second argument, Show hides instead.
    UtilityExtensions::Show(*m, false);
    EXPECT_FALSE(UtilityExtensions::IsVisibleLocal(*m));
}

TEST(SceneObjectExtensionsTest, FindsOrAddsComponentsAndKeepsTheFoundOne) {
    FrameHarness h;
    SceneObject* o = h.Create("O");
    ExtMarker* first = UtilityExtensions::GetOrCreateComponent<ExtMarker>(*o);
    EXPECT_EQ(UtilityExtensions::GetOrCreateComponent<ExtMarker>(*o), first);
    // One component after two calls proves that the second call found the first one and did not
    // add another.
    EXPECT_EQ(o->GetComponents<ExtMarker>().size(), 1u);

    Ref<ExtListener> cache;
    // The false argument turns off creation: the lookup finds nothing, returns null and leaves the
    // cache empty, so the next call still has to add the component.
    EXPECT_EQ(UtilityExtensions::GetComponentSmart(*o, cache, false), nullptr);
    EXPECT_FALSE(cache);
    ExtListener* made = UtilityExtensions::GetComponentSmart(*o, cache);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cache.Get(), made);
    // A cached component is returned without a lookup, even from another object.
    SceneObject* other = h.Create("Other");
    EXPECT_EQ(UtilityExtensions::GetComponentSmart(*other, cache), made);
    // Destroying the component at once empties the cached Ref. The next call can no longer return
    // it, so it adds a new component to the object passed in, which is now the other one.
    engine::DestroyImmediate(made);
    ExtListener* replacement = UtilityExtensions::GetComponentSmart(*other, cache);
    EXPECT_EQ(&replacement->GetGameObject(), other);
}

TEST(SceneObjectExtensionsTest, CopiesAndParentingResetTheLocalPlacement) {
    FrameHarness h;
    SceneObject* parent = h.Create("Parent");
    parent->GetTransform().SetPosition(Vector3(10, 0, 0));
    parent->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    SceneObject* original = h.Create("Template");
    original->AddComponent<ExtMarker>()->value = 7;
    original->GetTransform().SetPosition(Vector3(1, 2, 3));
    original->GetTransform().SetLocalRotation(engine::Quat::Euler(0, 45, 0));

    // The copy comes back twice, as the return value and through this pointer, and both must be
    // the same object.
    SceneObject* out = nullptr;
    SceneObject* copy =
        UtilityExtensions::Instantiate(*original, out, &parent->GetTransform(), 5, Vector3(0, 1, 0));
    EXPECT_EQ(copy, out);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(copy->Layer(), 5);
    ExpectNear(copy->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    // A local scale of 1 shows that the copy is placed relative to its parent: keeping a world
    // scale of 1 under a parent scaled by 2 would have needed 0.5.
    ExpectNear(copy->GetTransform().LocalScale(), Vector3(1, 1, 1));
    // The template is turned by 45 degrees, so an angle near 0 proves that the rotation is reset
    // and not copied.
    EXPECT_NEAR(engine::Quat::Angle(copy->GetTransform().LocalRotation(), engine::Quat::Identity()), 0,
                1e-3f);
    // The parent sits at (10, 0, 0) with scale 2, so the local offset (0, 1, 0) becomes (10, 0 + 1
    // x 2, 0) in the world.
    ExpectNear(copy->GetTransform().Position(), Vector3(10, 2, 0));
    EXPECT_EQ(copy->GetComponent<ExtMarker>()->value, 7);

    parent->SetLayer(9);
    auto* anchor = parent->AddComponent<ExtMarker>();
    // No layer or position is passed here. The copy gets layer 9 from the anchor's object and a
    // zero local position, not the template's (1, 2, 3).
    SceneObject* smart = UtilityExtensions::InstantiateSmart(*original, *anchor);
    EXPECT_EQ(smart->Layer(), 9);
    ExpectNear(smart->GetTransform().LocalPosition(), Vector3(0, 0, 0));

    // A null parent puts the object at the root of the scene. Its position is reset even though it
    // had no parent before, from (1, 2, 3) to zero.
    UtilityExtensions::SetParent(*original, nullptr, 3);
    EXPECT_EQ(original->GetTransform().Parent(), nullptr);
    ExpectNear(original->GetTransform().Position(), Vector3(0, 0, 0));
    UtilityExtensions::ResetTransform(original->GetTransform(), Vector3(4, 5, 6), engine::Quat::Identity(),
                                      Vector3(3, 3, 3));
    ExpectNear(original->GetTransform().LocalScale(), Vector3(3, 3, 3));
}

TEST(SceneObjectExtensionsTest, ImmediateChildrenOnly) {
    FrameHarness h;
    SceneObject* root = h.Create("Root");
    SceneObject* a = h.Create("A", &root->GetTransform());
    h.Create("B", &root->GetTransform());
    SceneObject* c = h.Create("C", &root->GetTransform());
    // The grandchild carries a marker too, but it sits two levels below the root and must not be
    // found. B has no marker and is skipped, so the result is A's and C's markers in child order.
    SceneObject* grandChild = h.Create("G", &a->GetTransform());
    ExtMarker* ma = a->AddComponent<ExtMarker>();
    ExtMarker* mc = c->AddComponent<ExtMarker>();
    grandChild->AddComponent<ExtMarker>();
    EXPECT_EQ(UtilityExtensions::GetComponentsInImmediateChildren<ExtMarker>(root->GetTransform()),
              (std::vector<ExtMarker*>{ma, mc}));
}

TEST(SceneObjectExtensionsTest, DestroyChildrenHidesThenDestroysAndTellsTheAncestors) {
    FrameHarness h;
    SceneObject* top = h.Create("Top");
    auto* topListener = top->AddComponent<ExtListener>();
    SceneObject* holder = h.Create("Holder", &top->GetTransform());
    auto* holderListener = holder->AddComponent<ExtListener>();
    std::vector<Ref<SceneObject>> kids;
    for (int i = 0; i < 3; ++i)
        kids.emplace_back(h.Create("Kid" + std::to_string(i), &holder->GetTransform()));

    // Without the immediate flag the children are deactivated and marked at once but stay alive
    // until the frame ends. That is why the Refs must still be valid in the loop below and empty
    // after Step.
    UtilityExtensions::DestroyChildren(holderListener);
    for (auto& k : kids) {
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->ActiveSelf());
        EXPECT_TRUE(k->IsDestroying());
    }
    // Three children were destroyed, yet each listener hears of it once. The call reaches the
    // holder itself as well as the object above it.
    EXPECT_EQ(holderListener->calls, 1);
    EXPECT_EQ(topListener->calls, 1);
    h.Step();
    for (auto& k : kids)
        EXPECT_FALSE(k);
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);

    Ref<SceneObject> now(h.Create("Now", &holder->GetTransform()));
    // The true flag destroys within the call, so the Ref is empty without a Step. This is also the
    // overload that takes a Ref.
    UtilityExtensions::DestroyChildren(Ref<ExtListener>(holderListener), true);
    EXPECT_FALSE(now);
    EXPECT_EQ(holderListener->calls, 2);

    // Without a live component nothing happens.
    SceneObject* keep = h.Create("Keep", &holder->GetTransform());
    UtilityExtensions::DestroyChildren(static_cast<engine::Component*>(nullptr));
    UtilityExtensions::DestroyChildren(Ref<ExtListener>());
    EXPECT_TRUE(keep->ActiveSelf());
    EXPECT_FALSE(keep->IsDestroying());
    // The count stays at the two real calls, so the null pointer and the empty Ref notified
    // nobody.
    EXPECT_EQ(topListener->calls, 2);
}

TEST(SceneObjectExtensionsTest, HorizontalAndTwoDimensionalLooks) {
    FrameHarness h;
    SceneObject* o = h.Create("O");
    o->GetTransform().SetPosition(Vector3(0, 5, 0));
    // The target is 25 units lower, but the height difference is ignored: the object turns to face
    // +x without tilting down.
    UtilityExtensions::LookAtHorizontal(o->GetTransform(), Vector3(10, -20, 0));
    ExpectNear(o->GetTransform().Forward(), Vector3(1, 0, 0));
    SceneObject* target = h.Create("T");
    target->GetTransform().SetPosition(Vector3(0, 100, -3));
    // The same rule holds for a transform as target: height 100 is dropped, which leaves a
    // direction of (0, 0, -3), normalized to -z.
    UtilityExtensions::LookAtHorizontal(o->GetTransform(), target->GetTransform());
    ExpectNear(o->GetTransform().Forward(), Vector3(0, 0, -1));

    o->GetTransform().SetPosition(Vector3(1, 1, 0));
    // In two dimensions the up axis points at the target and forward stays on +z. From (1, 1) to
    // (2, 1) the direction is (1, 0), and the target's depth of 50 has no effect.
    UtilityExtensions::LookAt2D(o->GetTransform(), Vector3(2, 1, 50));
    ExpectNear(o->GetTransform().Forward(), Vector3(0, 0, 1));
    ExpectNear(o->GetTransform().Up(), Vector3(1, 0, 0));
}

TEST(SceneObjectExtensionsTest, LayerMaskTests) {
    struct Case {
        uint32_t mask;
        int layer;
        bool expected;
    };
    // Mask 0b1010 has bits 1 and 3 set, so layers 1 and 3 pass and layer 2 does not.
    const Case cases[] = {
        {0b1010, 1, true},
        {0b1010, 2, false},
        {0b1010, 3, true},
        {0x80000000u, 31, false},  // bit 31 never counts
        {0xFFFFFFFFu, 31, false},
        {0x40000000u, 30, true},
        {0b10, 33, true},  // 33 & 31 = 1
        {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilityExtensions::Includes(c.mask, c.layer), c.expected) << c.mask << " " << c.layer;
    FrameHarness h;
    SceneObject* o = h.Create("O");
    o->SetLayer(4);
    // The object overloads read the layer from the object: layer 4 matches bit 4 and not bit 3.
    EXPECT_TRUE(UtilityExtensions::IsInLayerMask(1u << 4, *o));
    EXPECT_FALSE(UtilityExtensions::Includes(1u << 3, *o));
}

}  // namespace
