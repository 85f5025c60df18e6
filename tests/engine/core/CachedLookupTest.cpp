// Values the object model keeps instead of recomputing (active in hierarchy, interface matches, the merged
// execution order) follow every change that affects them.
#include <gtest/gtest.h>

#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;

namespace {

TEST(CachedLookupTest, ActiveInHierarchyFollowsFlagsParentsAndDestroys) {
    FrameHarness h;
    SceneObject* top = h.Create("Top");
    SceneObject* mid = h.Create("Mid", &top->GetTransform());
    SceneObject* leaf = h.Create("Leaf", &mid->GetTransform());
    SceneObject* dark = h.Create("Dark");
    dark->SetActive(false);
    // Each component keeps its own copy of its object's value: asked first, a stale copy shows.
    Component* parts[] = {top->AddComponent<Recorder>(), mid->AddComponent<Recorder>(),
                          leaf->AddComponent<Recorder>()};
    SceneObject* objects[] = {top, mid, leaf};
    auto state = [&] {
        std::string components, own;
        for (int i = 0; i < 3; ++i) {
            components += parts[i]->IsActiveAndEnabled() ? "TML"[i] : "tml"[i];
            own += objects[i]->ActiveInHierarchy() ? "TML"[i] : "tml"[i];
        }
        return components + "|" + own;
    };
    EXPECT_EQ(state(), "TML|TML");
    top->SetActive(false);
    EXPECT_EQ(state(), "tml|tml");
    mid->SetActive(false);
    top->SetActive(true);
    EXPECT_EQ(state(), "Tml|Tml");
    mid->SetActive(true);
    EXPECT_EQ(state(), "TML|TML");
    leaf->GetTransform().SetParent(&dark->GetTransform());
    EXPECT_EQ(state(), "TMl|TMl");
    dark->SetActive(true);
    EXPECT_EQ(state(), "TML|TML");
    leaf->GetTransform().SetParent(nullptr);
    dark->SetActive(false);
    leaf->GetTransform().SetParent(&dark->GetTransform());  // under a parent that went dark while apart
    EXPECT_EQ(state(), "TMl|TMl");
    dark->SetActive(true);
    leaf->GetTransform().SetParent(&mid->GetTransform());
    parts[1]->SetEnabled(false);
    EXPECT_EQ(state(), "TmL|TML");
    parts[1]->SetEnabled(true);
    Destroy(mid);  // marked at once: its subtree is no longer active
    EXPECT_EQ(state(), "Tml|Tml");
    EXPECT_TRUE(dark->ActiveInHierarchy());
}

TEST(CachedLookupTest, ActiveInHierarchyOfLoadedObjectsFollowsTheirActiveField) {
    FrameHarness h;
    SceneObject* root = h.Spawn(R"({ "name": "Root", "children": [
        { "name": "Off", "active": false, "children": [ { "name": "Below" } ] }, { "name": "On" } ] })");
    ASSERT_NE(root, nullptr);
    Transform* off = root->GetTransform().Find("Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(off->GetChild(0)->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(root->GetTransform().Find("On")->GetGameObject().ActiveInHierarchy());
    off->GetGameObject().SetActive(true);
    EXPECT_TRUE(off->GetChild(0)->GetGameObject().ActiveInHierarchy());
}

// An interface without a type record, so lookups of it go through the per-object match list.
class IPingable {
public:
    virtual ~IPingable() = default;
    virtual std::string Ping() const = 0;
};

class Pinger : public Recorder, public IPingable {
public:
    std::string Ping() const override { return label; }
};

std::string Pings(const SceneObject& o) {
    std::string out;
    for (IPingable* p : o.GetComponents<IPingable>())
        out += p->Ping() + ";";
    return out;
}

TEST(CachedLookupTest, InterfaceLookupsFollowAddedRemovedAndDyingComponents) {
    FrameHarness h;
    SceneObject* o = h.Create("O");
    o->AddComponent<Recorder>();
    EXPECT_EQ(o->GetComponent<IPingable>(), nullptr);
    auto* first = o->AddComponent<Pinger>();
    first->label = "first";
    auto* second = o->AddComponent<Pinger>();
    second->label = "second";
    EXPECT_EQ(o->GetComponent<IPingable>()->Ping(), "first");
    EXPECT_EQ(Pings(*o), "first;second;");
    DestroyImmediate(first);
    EXPECT_EQ(Pings(*o), "second;");
    Destroy(second);  // dying: no longer found, though it goes only at the frame's end
    EXPECT_EQ(o->GetComponent<IPingable>(), nullptr);
    h.Step();
    auto* third = o->AddComponent<Pinger>();
    third->label = "third";
    EXPECT_EQ(Pings(*o), "third;");
    // Class lookups are filtered by record and still see subclasses without one of their own.
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 2u);
    // Such a subclass shares its base's record, so a lookup for it is checked by a cast: a plain Recorder
    // is not one.
    static_assert(HasOwnRecord<Recorder> && !HasOwnRecord<Pinger>);
    SceneObject* plain = h.Create("Plain");
    plain->AddComponent<Recorder>();
    EXPECT_EQ(plain->GetComponent<Pinger>(), nullptr);
    EXPECT_TRUE(plain->GetComponents<Pinger>().empty());
    EXPECT_EQ(o->GetComponent<Pinger>(), third);
}

TEST(CachedLookupTest, ComponentsAddedLaterJoinTheUpdateOrderByExecutionOrder) {
    FrameHarness h;
    auto* a = h.Add<Recorder>("A");
    a->label = "a";
    h.Step(2);
    auto* e = h.Add<EarlyRecorder>("E");
    e->label = "e";
    auto* b = h.Add<Recorder>("B");
    b->label = "b";
    h.Step();
    DestroyImmediate(&a->GetGameObject());
    auto* e2 = h.Add<EarlyRecorder>("E2");
    e2->label = "e2";
    Calls().clear();
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"e2:Start", "e:Update", "e2:Update", "b:Update",
                                                 "e:LateUpdate", "e2:LateUpdate", "b:LateUpdate"}));
}

}  // namespace
