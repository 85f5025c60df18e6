/*
 * Checks when components receive their lifecycle calls, how activation and destruction take
 * effect, and what searches and handles give back as objects come and go. The test components
 * append "label:Call" to one shared list, and most tests step the frame harness and compare that
 * list with an exact sequence, clearing it first to look at a single stretch. Labels are set after
 * AddComponent returns, so Awake and OnEnable of an active object are recorded under the default
 * label.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/ContentLoader.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The list is shared by the tests, so calls left from an earlier one must go. The harness
    // member is built before SetUp runs, so the list is also empty of anything recorded during its
    // construction.
    void SetUp() override { Calls().clear(); }
    FrameHarness h;
};

TEST_F(LifecycleTest, CallsArriveInOrderAcrossTheFirstFrames) {
    auto* r = h.Add<Recorder>("A");
    r->label = "a";
    // Awake and OnEnable come at once; Start waits for the next step and precedes the first Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Calls().clear();
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    Calls().clear();
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    auto* late = h.Add<Recorder>("L");
    late->label = "late";
    auto* early = h.Add<EarlyRecorder>("E");
    early->label = "early";
    auto* late2 = h.Add<Recorder>("L2");
    late2->label = "late2";
    h.Step();
    Calls().clear();
    h.Step();
    // The Update pass ends for all components before LateUpdate begins. Within each pass execution
    // order decides first, so early leads although it was added second; late and late2 tie and
    // keep their creation order.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"early:Update", "late:Update", "late2:Update",
                                                 "early:LateUpdate", "late:LateUpdate", "late2:LateUpdate"}));
}

// A base without per-frame calls, and subclasses that add them, with and without a type record of their own.
class QuietBase : public Component {
    ENGINE_TYPE(QuietBase, Component)
public:
    std::string label = "q";
    void Start() override { Calls().push_back(label + ":Start"); }
};
class UpdatingChild : public QuietBase {
    ENGINE_TYPE(UpdatingChild, QuietBase)
public:
    void Update() override { Calls().push_back(label + ":Update"); }
};
// Has no type record of its own and shares that of QuietBase, which has no per-frame calls. The
// record alone therefore can't tell that LateUpdate is overridden here.
class UnrecordedLateChild : public QuietBase {
public:
    void LateUpdate() override { Calls().push_back(label + ":LateUpdate"); }
};
// Adds nothing itself: the Update it must receive is inherited from UpdatingChild, whose record it
// shares.
class UnrecordedGrandchild : public UpdatingChild {};

}  // namespace
ENGINE_REGISTER_TYPE(QuietBase)
ENGINE_REGISTER_TYPE(UpdatingChild)
namespace {

TEST_F(LifecycleTest, PerFrameCallsReachOverridesAnywhereBelowABaseWithout) {
    struct Case {
        const char* label;
        std::function<QuietBase*(SceneObject&)> add;
    };
    // The cases vary both the class and the way it is added. byRecord passes the type record at
    // run time in place of a template argument, which is why its result needs a cast.
    const std::vector<Case> cases = {
        {"quiet", [](SceneObject& o) { return o.AddComponent<QuietBase>(); }},
        {"child", [](SceneObject& o) { return o.AddComponent<UpdatingChild>(); }},
        {"byRecord",
         [](SceneObject& o) { return static_cast<QuietBase*>(o.AddComponent(UpdatingChild::StaticType())); }},
        {"late", [](SceneObject& o) { return o.AddComponent<UnrecordedLateChild>(); }},
        {"grand", [](SceneObject& o) { return o.AddComponent<UnrecordedGrandchild>(); }},
    };
    std::vector<QuietBase*> added;
    for (const Case& c : cases) {
        added.push_back(c.add(*h.Create(c.label)));
        added.back()->label = c.label;
    }
    h.Step();
    // All Start calls come before the first Update, and quiet gets nothing after its Start.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"quiet:Start", "child:Start", "byRecord:Start", "late:Start",
                                                 "grand:Start", "child:Update", "byRecord:Update",
                                                 "grand:Update", "late:LateUpdate"}));
    // A copy is made from the type record and keeps its calls; a disabled one gets none until re-enabled.
    auto* copy = Instantiate(added[1]->GetGameObject())->GetComponent<UpdatingChild>();
    copy->label = "copy";
    // Index 4 is "grand", so its Update is missing from the next frame's list.
    added[4]->SetEnabled(false);
    Calls().clear();
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"copy:Start", "child:Update", "byRecord:Update",
                                                 "copy:Update", "late:LateUpdate"}));
    added[4]->SetEnabled(true);
    Calls().clear();
    h.Step();
    // Once enabled again, grand returns to its old place ahead of copy and gets no second Start.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"child:Update", "byRecord:Update", "grand:Update",
                                                 "copy:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* r = h.Add<Recorder>("A");
    r->label = "a";
    Ref<Recorder> ref(r);
    Ref<SceneObject> obj(&r->GetGameObject());
    h.Step();
    Calls().clear();
    Destroy(&r->GetGameObject());
    // Still readable until the frame ends, but it no longer takes part: switched off at once.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(obj->IsDestroying());
    EXPECT_FALSE(r->IsActiveAndEnabled());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:OnDisable"}));
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    // The list was not cleared after Destroy, so it shows that OnDisable came just once and that
    // the step brought OnDestroy but no further Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndDelayedDestroy) {
    auto* a = h.Add<Recorder>("A");
    auto* b = h.Add<Recorder>("B");
    Ref<Recorder> ra(a), rb(b);
    DestroyImmediate(&a->GetGameObject());
    EXPECT_FALSE(ra);
    Destroy(&b->GetGameObject(), 0.5f);
    // The object must live through 29 steps and be gone after 31. If a step lasts 1/60 s, the
    // delay of 0.5 s ends at step 30, and the margin on both sides keeps rounding of the summed
    // time from mattering.
    h.Step(29);
    EXPECT_TRUE(rb);
    h.Step(2);
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DestroyingAParentEndsItsChildren) {
    SceneObject* parent = h.Create("P");
    SceneObject* child = h.Create("C", &parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    r->label = "child";
    Ref<SceneObject> rc(child);
    Destroy(parent);
    h.Step();
    EXPECT_FALSE(rc);
    // Only the parent was passed to Destroy, yet the child's component gets its OnDestroy too.
    EXPECT_EQ(Calls().back(), "child:OnDestroy");
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotRestart) {
    SceneObject* parent = h.Create("P");
    SceneObject* child = h.Create("C", &parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    r->label = "c";
    h.Step();
    Calls().clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched; only the combined value, which includes its parents, has
    // turned false.
    EXPECT_TRUE(child->ActiveSelf());
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:OnDisable"}));
    Calls().clear();
    parent->SetActive(true);
    h.Step();
    // Start is absent because it already ran in the first step, before the parent was switched
    // off.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:OnEnable", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    SceneObject* o = h.Create("Sleeper");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    h.Step();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(r->HasAwoken());
    o->SetActive(true);
    // Both calls arrive inside SetActive itself, with no step in between.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, FindObjectsOfTypeReturnsActiveComponentsInCreationOrder) {
    auto* a = h.Add<Recorder>("A");
    auto* b = h.Add<EarlyRecorder>("B");
    auto* c = h.Add<Recorder>("C");
    c->GetGameObject().SetActive(false);
    // EarlyRecorder derives from Recorder, so b is found as well. c sits on an inactive object and
    // appears only when true is passed.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, b}));
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
    EXPECT_EQ(FindObjectOfType<EarlyRecorder>(), b);
}

// The scans skip components by their type records first; classes without a record of their own and
// interfaces must still be found exactly as a cast finds them.
class UnrecordedRecorder : public Recorder {};
class Tagged {
public:
    virtual ~Tagged() = default;
};
// Tagged is a second base and not a component, so a search for it needs a cast across the bases to
// get the right pointer.
class TaggedRecorder : public Recorder, public Tagged {};

TEST_F(LifecycleTest, FindObjectsOfTypeFindsDerivedClassesWithoutTheirOwnRecordAndInterfaces) {
    auto* plain = h.Add<Recorder>("A");
    auto* unrecorded = h.Create("B")->AddComponent<UnrecordedRecorder>();
    auto* tagged = h.Create("C")->AddComponent<TaggedRecorder>();
    h.Add<EarlyRecorder>("D");
    EXPECT_EQ(FindObjectsOfType<UnrecordedRecorder>(), (std::vector<UnrecordedRecorder*>{unrecorded}));
    EXPECT_EQ(FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{tagged}));
    EXPECT_EQ(FindObjectOfType<TaggedRecorder>(), tagged);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 4u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), plain);
    // The other three components are Recorders too, but must not pass for an EarlyRecorder.
    EXPECT_EQ(FindObjectsOfType<EarlyRecorder>().size(), 1u);
}

TEST_F(LifecycleTest, HandlesOfReusedSlotsStayEmpty) {
    auto* a = h.Add<Recorder>("A");
    Ref<Recorder> stale(a);
    DestroyImmediate(&a->GetGameObject());
    // New objects may reuse the slot; the old handle must not see them.
    for (int i = 0; i < 8; ++i)
        h.Add<Recorder>("B");
    // Must be empty even if one of the eight new objects now occupies the freed slot.
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldValues) {
    SceneObject* p = h.Create("P");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    SceneObject* c = h.Create("C");
    c->GetTransform().SetPosition({10, 0, 5});
    // SetParent keeps the world position and works out a new local one to match.
    c->GetTransform().SetParent(&p->GetTransform());
    EXPECT_NEAR(c->GetTransform().Position().z, 5.0f, 1e-4f);
    // The parent's +90 about y maps its local -x onto world +z, so the child sits at local (-5, 0, 0).
    EXPECT_NEAR(c->GetTransform().LocalPosition().x, -5.0f, 1e-4f);
    // The local position stays (-5, 0, 0), which the parent's rotation turns into a world offset
    // of (0, 0, 5), so the child follows to (0, 0, 5).
    p->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(c->GetTransform().Position().z, 5.0f, 1e-4f);
    EXPECT_EQ(p->GetTransform().Find("C"), &c->GetTransform());
    // A parent cannot become its own child's child.
    p->GetTransform().SetParent(&c->GetTransform());
    // The request is ignored and p stays at the top; accepting it would close the hierarchy into a
    // loop.
    EXPECT_EQ(p->GetTransform().Parent(), nullptr);
}

}  // namespace
