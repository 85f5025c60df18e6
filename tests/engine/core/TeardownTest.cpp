// Destroying, adding and removing from inside every kind of call into user code: each call that happens
// happens once, in order, and nothing is called on an object after its teardown.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "engine/core/RoutineScheduler.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;

namespace {

using Calls_ = std::vector<std::string>;

// The calls recorded so far, less Update and LateUpdate.
Calls_ WithoutFrameCalls() {
    // Start calls are kept, so a test that does not want them steps once and clears the list
    // before it acts.
    Calls_ out;
    for (const std::string& c : Calls())
        if (!c.ends_with(":Update") && !c.ends_with(":LateUpdate")) out.push_back(c);
    return out;
}

// A Recorder with a hook after each recorded call.
class Hooked : public Recorder {
public:
    // Each hook may be left empty. It runs after the call is recorded, so whatever the hook sets
    // off appears later in the list than the call it came from.
    std::function<void()> onAwake, onEnable, onUpdate, onDisable, onDestroy;
    std::function<void(Collider&)> onTrigger;
    void Awake() override {
        Recorder::Awake();
        if (onAwake) onAwake();
    }
    void OnEnable() override {
        Recorder::OnEnable();
        if (onEnable) onEnable();
    }
    void Update() override {
        Recorder::Update();
        if (onUpdate) onUpdate();
    }
    void OnDisable() override {
        Recorder::OnDisable();
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (onDestroy) onDestroy();
    }
    void OnTriggerEnter(Collider& other) override {
        // The other object's name is read before the hook runs, since the hook may destroy that
        // object.
        Note("TriggerEnter:" + other.GetGameObject().GetName());
        if (onTrigger) onTrigger(other);
    }
};

class TeardownTest : public ::testing::Test {
protected:
    // The list of calls is shared by all tests, so each one has to start it afresh.
    void SetUp() override { Calls().clear(); }
    // On an active object the component wakes inside AddComponent, before its label is set, so its
    // Awake and OnEnable are recorded under the default label. Tests that care either clear the
    // list afterwards or pass an object that is switched off.
    Hooked* Make(const std::string& label, SceneObject* on = nullptr) {
        if (!on) on = h.Create(label);
        auto* c = on->AddComponent<Hooked>();
        c->label = label;
        return c;
    }
    FrameHarness h;
};

TEST_F(TeardownTest, ChildDestroyingItsParentAtOnceDuringTheParentsTeardownEndsEachOnce) {
    Hooked* parent = Make("parent");
    Hooked* child = Make("child", h.Create("Child", &parent->GetTransform()));
    SceneObject* parentObject = &parent->GetGameObject();
    // Asks for the parent's end while the parent's teardown is what is running the child's
    // OnDestroy. The request must not start a second teardown.
    child->onDestroy = [parentObject] { DestroyImmediate(parentObject); };
    const size_t before = Object::LiveCount();
    h.Step();
    Calls().clear();
    Destroy(parentObject);
    EXPECT_EQ(Calls(), (Calls_{"parent:OnDisable"}));  // its own components stop at once
    h.Step();
    // The child goes through both of its calls before the parent's OnDestroy. The parent's
    // OnDisable is not repeated, as it already ran when Destroy was called.
    EXPECT_EQ(Calls(),
              (Calls_{"parent:OnDisable", "child:OnDisable", "child:OnDestroy", "parent:OnDestroy"}));
    EXPECT_EQ(Object::LiveCount(), before - 4);  // two objects, two components
}

TEST_F(TeardownTest, OnDestroyAddingComponentsToItsDyingObjectNeitherWakesNorBreaksTheTeardown) {
    Hooked* a = Make("a");
    Hooked* b = Make("b", &a->GetGameObject());
    SceneObject* o = &a->GetGameObject();
    // Enough additions to move the component list while the teardown walks it.
    a->onDestroy = [o] {
        for (int i = 0; i < 16; ++i)
            o->AddComponent<Recorder>()->label = "late";
    };
    // Counted before the late components exist. The drop of 3 is the object with a and b, so the
    // sixteen added during the teardown must be gone as well.
    const size_t before = Object::LiveCount();
    h.Step();
    Calls().clear();
    Destroy(o);
    h.Step();
    EXPECT_EQ(Calls(), (Calls_{"a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
    EXPECT_EQ(Object::LiveCount(), before - 3);
    (void)b;
}

TEST_F(TeardownTest, DestroyingASiblingFromInsideOnDestroyEndsItOnceInItsTurn) {
    Hooked* a = Make("a");
    Hooked* b = Make("b", &a->GetGameObject());
    b->onDestroy = [b] { Destroy(b); };  // asking again from inside its own teardown does nothing
    a->onDestroy = [b] { DestroyImmediate(b); };
    h.Step();
    Calls().clear();
    DestroyImmediate(&a->GetGameObject());
    EXPECT_EQ(Calls(), (Calls_{"a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
    // Further frames show that the Destroy asked for inside b's own teardown left nothing queued
    // to run later.
    h.Step(2);
    EXPECT_EQ(Calls().size(), 4u);
}

TEST_F(TeardownTest, DestroyFromInsideOnDisableRunsOnDestroyOnceAndNoSecondOnDisable) {
    Hooked* a = Make("a");
    Hooked* other = Make("other");
    SceneObject* o = &a->GetGameObject();
    SceneObject* otherObject = &other->GetGameObject();
    a->onDisable = [o, otherObject] {
        DestroyImmediate(otherObject);
        DestroyImmediate(o);
    };
    h.Step();
    Calls().clear();
    o->SetActive(false);
    // The other object's whole teardown is nested inside a's OnDisable. Then a itself gets only
    // OnDestroy, as its OnDisable is already under way when it is destroyed.
    EXPECT_EQ(Calls(), (Calls_{"a:OnDisable", "other:OnDisable", "other:OnDestroy", "a:OnDestroy"}));
    h.Step();
    EXPECT_EQ(Calls().size(), 4u);
}

TEST_F(TeardownTest, AChildSwitchedOffFromItsParentsOnDisableIsDisabledAndItsRoutinesStop) {
    Hooked* parent = Make("parent");
    SceneObject* childObject = h.Create("Child", &parent->GetTransform());
    Hooked* child = Make("child", childObject);
    Hooked* grandchild = Make("grandchild", h.Create("Grandchild", &childObject->GetTransform()));
    int ticks = 0;
    // The counter is passed as a parameter, not captured: the routine keeps its parameters, while
    // the closure is gone after this statement.
    grandchild->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(ticks));
    // Switches the child off while the parent's own deactivation is still on its way down the
    // tree, so the child is reached from two sides and must be disabled only once.
    parent->onDisable = [childObject] { childObject->SetActive(false); };
    h.Step();
    Calls().clear();

    parent->GetGameObject().SetActive(false);
    EXPECT_EQ(WithoutFrameCalls(), (Calls_{"parent:OnDisable", "child:OnDisable", "grandchild:OnDisable"}));
    const int stoppedAt = ticks;
    h.Step(3);
    EXPECT_EQ(ticks, stoppedAt);

    // Back on, the child stays off by its own switch until it is turned on again.
    Calls().clear();
    parent->onDisable = nullptr;
    parent->GetGameObject().SetActive(true);
    EXPECT_EQ(WithoutFrameCalls(), (Calls_{"parent:OnEnable"}));
    childObject->SetActive(true);
    // The list was not cleared since the parent came back, so its entry is still in front. The
    // grandchild was never switched off itself and returns along with the child.
    EXPECT_EQ(WithoutFrameCalls(), (Calls_{"parent:OnEnable", "child:OnEnable", "grandchild:OnEnable"}));
    EXPECT_TRUE(child->IsActiveAndEnabled());
}

TEST_F(TeardownTest, DestroyFromInsideAwakeOrOnEnableStopsTheRemainingCalls) {
    struct Case {
        const char* name;
        bool inAwake;
        Calls_ expected;
    };
    // OnDisable pairs with OnEnable: destroyed in Awake, the component was never enabled and gets
    // OnDestroy alone; destroyed in OnEnable, it gets both.
    const Case cases[] = {
        {"awake", true, {"x:Awake", "x:OnDestroy"}},
        {"enable", false, {"x:Awake", "x:OnEnable", "x:OnDisable", "x:OnDestroy"}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        SceneObject* o = h.Create("X");
        // Switched off first so that label and hook are in place before Awake, which runs when the
        // object is turned on.
        o->SetActive(false);
        Hooked* x = Make("x", o);
        (c.inAwake ? x->onAwake : x->onEnable) = [o] { DestroyImmediate(o); };
        o->SetActive(true);
        h.Step(2);
        EXPECT_EQ(Calls(), c.expected) << c.name;
        // A component destroyed this early must not leave an entry waiting for its Start.
        EXPECT_EQ(h.GetEngine().PendingStartCount(), 0u) << c.name;
    }
}

TEST_F(TeardownTest, ComponentsDestroyedBeforeTheirStartDoNotDisturbTheStartOrder) {
    // Early ones start first whatever their creation order, also with dead entries among them.
    std::vector<Recorder*> made;
    for (int i = 0; i < 12; ++i) {
        SceneObject* o = h.Create("O");
        Recorder* r = i % 3 == 0 ? o->AddComponent<EarlyRecorder>() : o->AddComponent<Recorder>();
        r->label = (i % 3 == 0 ? "e" : "r") + std::to_string(i);
        made.push_back(r);
    }
    // Takes one early recorder (3) and two plain ones (1 and 8) out of the waiting list before any
    // Start has run.
    for (int i : {1, 3, 8})
        DestroyImmediate(&made[size_t(i)]->GetGameObject());
    Calls().clear();
    h.Step();
    Calls_ starts;
    for (const std::string& call : Calls())
        if (call.ends_with(":Start")) starts.push_back(call.substr(0, call.find(':')));
    // Within each group the creation order holds, with the destroyed ones simply missing: 0, 6, 9
    // of the early ones, then the plain ones.
    EXPECT_EQ(starts, (Calls_{"e0", "e6", "e9", "r2", "r4", "r5", "r7", "r10", "r11"}));
}

TEST_F(TeardownTest, DestroyDuringUpdateSkipsTheVictimsUpdateAndAddedComponentsWaitForTheirStart) {
    Hooked* a = Make("a");
    Hooked* b = Make("b");
    SceneObject* bObject = &b->GetGameObject();
    h.Step();
    a->onUpdate = [a, bObject] {
        DestroyImmediate(bObject);
        a->GetGameObject().AddComponent<Recorder>()->label = "added";
        // Comes last because clearing the function also ends the closure that is running, captures
        // included.
        a->onUpdate = nullptr;
    };
    Calls().clear();
    h.Step();
    // The new component wakes at once, still under the default label "r", but gets no LateUpdate
    // in this frame since it has not started. Its Start comes at the beginning of the next frame.
    EXPECT_EQ(Calls(),
              (Calls_{"a:Update", "b:OnDisable", "b:OnDestroy", "r:Awake", "r:OnEnable", "a:LateUpdate"}));
    Calls().clear();
    h.Step();
    EXPECT_EQ(Calls(),
              (Calls_{"added:Start", "a:Update", "added:Update", "a:LateUpdate", "added:LateUpdate"}));
}

TEST_F(TeardownTest, AListenerRemovedByAnotherListenersDestroyIsNotCalledOnItsFreedOwner) {
    Event<> e;
    Hooked* first = Make("first");
    Hooked* second = Make("second");
    SceneObject* secondObject = &second->GetGameObject();
    // Captured by reference below, as the id is known only after the hook has been set and the
    // second listener added.
    ListenerId secondId = 0;
    second->onDestroy = [&e, &secondId] { e.Remove(secondId); };
    e.Add([secondObject] {
        Calls().push_back("listener 1");
        DestroyImmediate(secondObject);
    });
    // A plain lambda: only its removed flag keeps it from reaching the destroyed owner.
    secondId = e.Add([second] { second->Note("listener 2"); });
    e.Add(first, [first] { first->Note("listener 3"); });
    Calls().clear();
    e.Raise();
    EXPECT_EQ(Calls(), (Calls_{"listener 1", "second:OnDisable", "second:OnDestroy", "first:listener 3"}));
    // Three listeners were added and one was removed in the middle of the Raise.
    EXPECT_EQ(e.Count(), 2u);
}

TEST_F(TeardownTest, ListenersAddedOrRemovedFromLifecycleCallsTakeEffectInOrder) {
    Event<int> e;
    Calls_ heard;
    SceneObject* o = h.Create("A");
    o->SetActive(false);
    Hooked* a = Make("a", o);
    ListenerId fromEnable = 0;
    a->onEnable = [&] {
        fromEnable = e.Add(a, [&](int v) { heard.push_back("enable " + std::to_string(v)); });
    };
    a->onDisable = [&] { e.Remove(fromEnable); };
    // Added without an owner, so it outlives the component and hears the 4. It captures heard, a
    // local of the test, and so needs nothing from the destroyed component.
    a->onDestroy = [&] { e.Add([&](int v) { heard.push_back("after destroy " + std::to_string(v)); }); };
    o->SetActive(true);
    e.Raise(1);
    a->SetEnabled(false);
    e.Raise(2);
    a->SetEnabled(true);
    e.Raise(3);
    DestroyImmediate(&a->GetGameObject());
    e.Raise(4);
    // The 2 is missing because OnDisable removed the listener; enabling again adds a new one under
    // a new id, which hears the 3.
    EXPECT_EQ(heard, (Calls_{"enable 1", "enable 3", "after destroy 4"}));
}

// Takes the function by value, so the routine has its own copy to call after a wait. Without the
// wait, everything here runs inside the StartRoutine call that began the parent.
Routine ChildThat(std::function<void()> act, bool waitFirst) {
    if (waitFirst) co_await NextFrame{};
    Calls().push_back("child");
    act();
}

Routine ParentOf(std::function<void()> act, bool waitFirst) {
    Calls().push_back("parent before");
    co_await ChildThat(std::move(act), waitFirst);
    Calls().push_back("parent after");
}

TEST_F(TeardownTest, AParentRoutineNeverResumesAfterItsChildEndedTheOwnerOrStoppedIt) {
    struct Case {
        const char* name;
        bool waitFirst;
        bool stopOnly;
        Calls_ expected;
    };
    const Case cases[] = {
        {"destroy at once", false, false, {"parent before", "child", "x:OnDisable", "x:OnDestroy"}},
        {"destroy a frame later", true, false, {"parent before", "child", "x:OnDisable", "x:OnDestroy"}},
        {"stop at once", false, true, {"parent before", "child"}},
        {"stop a frame later", true, true, {"parent before", "child"}},
    };
    for (const Case& c : cases) {
        Hooked* x = Make("x");
        SceneObject* o = &x->GetGameObject();
        h.Step();
        Calls().clear();
        auto act = [x, o, stop = c.stopOnly] {
            if (stop)
                x->StopAllRoutines();
            else
                DestroyImmediate(o);
        };
        // In the "at once" cases the act runs before StartRoutine returns, so the handle received
        // here may name a routine that has already ended.
        RoutineHandle parent = x->StartRoutine(ParentOf(act, c.waitFirst));
        h.Step(3);
        EXPECT_EQ(WithoutFrameCalls(), c.expected) << c.name;
        EXPECT_FALSE(h.GetEngine().Routines().IsRunning(parent)) << c.name;
        EXPECT_EQ(h.GetEngine().Routines().Count(), 0u) << c.name;
        // After a stop the object is still alive; it is removed so that its calls do not mix with
        // those of the next case.
        if (c.stopOnly) DestroyImmediate(o);
    }
}

// Destroying the owner does not cut off the code already running: the body goes on to its next
// wait and is dropped there, so "resumed" must never be recorded.
Routine DestroyThenWait(SceneObject* victim) {
    DestroyImmediate(victim);
    Calls().push_back("after destroy");
    co_await NextFrame{};
    Calls().push_back("resumed");
}

TEST_F(TeardownTest, ARoutineThatDestroysItsOwnerRunsToItsWaitAndNeverResumes) {
    Hooked* x = Make("x");
    h.Step();
    Calls().clear();
    x->StartRoutine(DestroyThenWait(&x->GetGameObject()));
    h.Step(2);
    EXPECT_EQ(WithoutFrameCalls(), (Calls_{"x:OnDisable", "x:OnDestroy", "after destroy"}));
    EXPECT_EQ(h.GetEngine().Routines().Count(), 0u);
}

TEST_F(TeardownTest, DestroyFromAContactCallEndsTheOtherSideBeforeItsOwnCall) {
    // Both bodies are kinematic and without gravity, so the spheres stay where they were created,
    // one on top of the other, and touch from the first physics step.
    auto makeSphere = [&](const std::string& name, bool trigger) {
        SceneObject* o = h.Create(name);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetTrigger(trigger);
        auto* body = o->AddComponent<RigidBody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* hooked = o->AddComponent<Hooked>();
        hooked->label = name;
        return hooked;
    };
    Hooked* a = makeSphere("A", true);
    Hooked* b = makeSphere("B", true);
    // Whichever side is told first ends the other at once; the other's own call never comes.
    a->onTrigger = [](Collider& other) { DestroyImmediate(&other.GetGameObject()); };
    b->onTrigger = [](Collider& other) { DestroyImmediate(&other.GetGameObject()); };
    Calls().clear();
    h.Step(3);
    Calls_ seen;
    for (const std::string& call : WithoutFrameCalls())
        if (!call.ends_with(":Start")) seen.push_back(call);
    // Has to stop the test on failure, as seen[0] is read next.
    ASSERT_EQ(seen.size(), 3u);
    const std::string first = seen[0].substr(0, 1);
    const std::string second = first == "A" ? "B" : "A";
    // If A is told first, the list is A:TriggerEnter:B, B:OnDisable, B:OnDestroy, with no
    // TriggerEnter from B. The mirrored order is just as good.
    EXPECT_EQ(seen,
              (Calls_{first + ":TriggerEnter:" + second, second + ":OnDisable", second + ":OnDestroy"}));
}

TEST_F(TeardownTest, ChainsOfDestroysFromEveryKindOfCallEndEachComponentExactlyOnce) {
    // A seeded web of objects whose calls destroy, deactivate and extend others, at once and deferred.
    std::mt19937 random(1234);
    std::vector<Ref<SceneObject>> objects;
    // Many of these pointers dangle by the end; only the number of entries is used later.
    std::vector<Hooked*> hooked;
    const size_t before = Object::LiveCount();
    // May return null for an object already destroyed, in which case act does nothing. The list
    // must not be empty, which holds because the hooks run only after the first object is in it.
    auto pick = [&]() -> SceneObject* { return objects[random() % objects.size()].Get(); };
    auto act = [&](int kind) {
        SceneObject* target = pick();
        if (!target) return;
        switch (kind % 4) {
            case 0:
                DestroyImmediate(target);
                break;
            case 1:
                Destroy(target);
                break;
            case 2:
                target->SetActive(!target->ActiveSelf());
                break;
            default:
                target->AddComponent<Recorder>()->label = "extra";
                break;
        }
    };
    for (int i = 0; i < 80; ++i) {
        Transform* parent = nullptr;
        if (i > 0 && random() % 2)
            if (SceneObject* p = objects[random() % objects.size()].Get()) parent = &p->GetTransform();
        SceneObject* o = h.Create("O" + std::to_string(i), parent);
        o->SetActive(false);  // so the labels are set before the first calls
        objects.emplace_back(o);
        for (int k = 0; k < 2; ++k) {
            Hooked* c = Make("c" + std::to_string(i) + "_" + std::to_string(k), o);
            hooked.push_back(c);
            // The kind of act is fixed while building, but its target is picked anew each time the
            // hook runs.
            const int kind = int(random() % 4);
            // Chooses which call carries the act; the last case leaves the component without a
            // hook.
            switch (random() % 4) {
                case 0:
                    c->onDestroy = [&act, kind] { act(kind); };
                    break;
                case 1:
                    c->onDisable = [&act, kind] { act(kind); };
                    break;
                case 2:
                    // Acts in about one Update in eight, which spreads the destruction over the
                    // frames stepped below.
                    c->onUpdate = [&act, kind, &random] {
                        if (random() % 8 == 0) act(kind);
                    };
                    break;
                default:
                    break;
            }
        }
        o->SetActive(true);
    }
    h.Step(20);
    size_t survivors = 0;
    for (auto& o : objects)
        survivors += o ? 1 : 0;
    // With 80 objects, fewer than 60 may be left, or the web did too little to test anything.
    EXPECT_LT(survivors, objects.size() * 3 / 4) << "the web should have ended many objects by itself";
    // Each Ref is read afresh, since ending one object can end others through its children or
    // hooks. Nothing may be left alive here: the hooks refer to locals of this test, while the
    // engine in the fixture lives longer.
    for (auto& o : objects)
        if (SceneObject* so = o.Get()) DestroyImmediate(so);
    // Carries out the deferred destroys that the last hooks may have asked for.
    h.Step();
    std::map<std::string, int> enables, disables, destroys;
    for (const std::string& call : Calls()) {
        const std::string who = call.substr(0, call.find(':'));
        if (call.ends_with(":OnEnable")) ++enables[who];
        if (call.ends_with(":OnDisable")) ++disables[who];
        if (call.ends_with(":OnDestroy")) ++destroys[who];
    }
    // Rebuilds the label from the position, two components to an object: entry 5 is "c2_1".
    // Recorders added by the acts have other labels and are not checked one by one.
    for (size_t i = 0; i < hooked.size(); ++i) {
        const std::string who = "c" + std::to_string(i / 2) + "_" + std::to_string(i % 2);
        EXPECT_EQ(destroys[who], 1) << who;
        // Counts may be above one, as objects are switched off and on again, but each enable needs
        // its disable.
        EXPECT_EQ(enables[who], disables[who]) << who;
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
