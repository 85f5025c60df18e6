/*
 * Checks the generic pool's life cycle: copies are made from a template, handed out by Activate(),
 * given back by Deactivate() or ClearActive(), and reused from a queue. The tests follow each copy
 * between the active list and the waiting queue through the counts, and compare pointers to see
 * which copy comes back. Later tests cover destroyed copies, bad templates, the ID counters and
 * warming up in OnInitialize(). The template must be set before OnInitialize(), since that call
 * may already make copies.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/pools/PoolTestTypes.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;
using engine::testing::LogCapture;

namespace {

class TemplatePoolTest : public ::testing::Test {
protected:
    // OnInitialize() is called by hand after the template is set. No copies are warmed up here, so
    // the first Activate() in a test has to make one.
    void SetUp() override {
        pool = h.Add<ItemPool>("Pool");
        pool->itemTemplate.SetPath("pools/bullet.json");
        pool->OnInitialize();
    }
    FrameHarness h;
    ItemPool* pool = nullptr;
};

TEST_F(TemplatePoolTest, EmptyQueueMakesCopyNamedLikeTheTemplateUnderThePool) {
    PoolItem* a = pool->Activate();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject().GetName(), "Bullet");
    // The value comes from the template, as the default speed of PoolItem is 1.
    EXPECT_FLOAT_EQ(a->speed, 7.0f);
    EXPECT_EQ(a->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(pool->ActiveCount(), 1);
    EXPECT_EQ(pool->InactiveCount(), 0);

    // A template that is a scene object keeps that object's name too.
    SceneObject* shot = h.Create("Shot");
    shot->AddComponent<PoolItem>();
    pool->itemTemplate.SetOriginal(shot);
    EXPECT_EQ(pool->Activate()->GetGameObject().GetName(), "Shot");
}

TEST_F(TemplatePoolTest, ReturnedCopiesAreReusedFirstInFirstOut) {
    PoolItem* a = pool->Activate();
    PoolItem* b = pool->Activate();
    PoolItem* c = pool->Activate();
    // The queue becomes b, a, so b comes out first. Meanwhile c never left the active list, which
    // therefore ends as c, b, a: a reused copy joins at the end and does not regain its old
    // position.
    pool->Deactivate(b, true);
    pool->Deactivate(a, true);
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->Activate(), b);
    EXPECT_EQ(pool->Activate(), a);
    EXPECT_EQ(pool->ActiveCount(), 3);
    // Hand-out order is kept in the active list.
    ASSERT_EQ(pool->Active().size(), 3u);
    EXPECT_EQ(pool->Active()[0].Get(), c);
    EXPECT_EQ(pool->Active()[1].Get(), b);
    EXPECT_EQ(pool->Active()[2].Get(), a);
    EXPECT_NE(pool->Activate(), c);  // nothing waits: a fourth copy
    EXPECT_EQ(pool->ActiveCount(), 4);
}

TEST_F(TemplatePoolTest, ManyReturnsKeepHandOutOrderAndEveryCopyReturnable) {
    std::vector<PoolItem*> out;
    for (int k = 0; k < 100; ++k)
        out.push_back(pool->Activate());
    for (int k = 0; k < 100; ++k)
        if (k % 4 != 3) pool->Deactivate(out[size_t(k)], true);
    EXPECT_EQ(pool->ActiveCount(), 25);
    // The next hand-out closes the gaps the returns left; every copy still out is found again after it.
    PoolItem* reused = pool->Activate();
    EXPECT_EQ(reused, out[0]);
    std::vector<PoolItem*> expected;
    for (int k = 3; k < 100; k += 4)
        expected.push_back(out[size_t(k)]);
    expected.push_back(reused);
    std::vector<PoolItem*> actual;
    for (const auto& ref : pool->Active())
        actual.push_back(ref.Get());
    EXPECT_EQ(actual, expected);
    // Returning all 26 proves that each copy can still be located after the list was compacted. A
    // stale position would leave a copy active or return the wrong one.
    for (PoolItem* item : expected)
        pool->Deactivate(item, true);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->InactiveCount(), 100);
    EXPECT_TRUE(pool->Active().empty());
}

TEST_F(TemplatePoolTest, ReturningTwiceQueuesOnceAndHidingIsSeparate) {
    PoolItem* a = pool->Activate();
    a->GetGameObject().SetActive(true);  // shown, as every spawn does
    pool->Deactivate(a, false);          // queued but still visible
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->InactiveCount(), 1);
    // A second queue entry would later give the same copy to two callers. The call must still hide
    // the object, because the first return left it visible.
    pool->Deactivate(a, true);  // already returned: hidden, not queued again
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->InactiveCount(), 1);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->Activate(), a);
    EXPECT_NE(pool->Activate(), a);  // so it is handed out only once

    // A component the pool never made is left alone apart from hiding.
    auto* stranger = h.Add<PoolItem>("Stranger");
    pool->Deactivate(stranger, true);
    EXPECT_FALSE(stranger->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->InactiveCount(), 0);
    pool->Deactivate(nullptr, true);
}

TEST_F(TemplatePoolTest, ClearActiveAndRestartHideAndQueueEveryCopy) {
    PoolItem* items[3] = {pool->Activate(), pool->Activate(), pool->Activate()};
    pool->ClearActive();
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->InactiveCount(), 3);
    for (PoolItem* item : items)
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->Activate(), items[0]);  // in hand-out order
    items[0]->GetGameObject().SetActive(true);

    // The queue holds items 1 and 2 when item 0 is still out, so the restart puts item 0 behind
    // them and the order becomes 1, 2, 0.
    pool->OnInitialize();  // a match restart
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->InactiveCount(), 3);
    EXPECT_FALSE(items[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->Inactive().back().Get(), items[0]);
}

TEST_F(TemplatePoolTest, DestroyInactiveFreesOnlyWaitingCopies) {
    PoolItem* kept = pool->Activate();
    PoolItem* dropped = pool->Activate();
    Ref<PoolItem> droppedRef(dropped);
    pool->Deactivate(dropped, true);
    pool->DestroyInactive();
    EXPECT_EQ(pool->InactiveCount(), 0);
    // The count drops at once, but the reference is checked only after a frame, which gives the
    // destruction time to finish.
    h.Step();
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(pool->ActiveCount(), 1);
    EXPECT_EQ(pool->Active()[0].Get(), kept);
}

TEST_F(TemplatePoolTest, CopiesDestroyedElsewhereAreSkipped) {
    PoolItem* a = pool->Activate();
    PoolItem* b = pool->Activate();
    pool->Deactivate(a, true);
    pool->Deactivate(b, true);
    // Destroys a copy while it waits at the front of the queue. Activate() must pass over the dead
    // entry and give b. The queue is then empty, so c is a new copy, and after c dies in the
    // active list only b is left to queue.
    DestroyImmediate(&a->GetGameObject());
    EXPECT_EQ(pool->Activate(), b);
    PoolItem* c = pool->Activate();
    DestroyImmediate(&c->GetGameObject());
    pool->ClearActive();  // the dead copy is dropped, not queued
    EXPECT_EQ(pool->InactiveCount(), 1);
}

TEST_F(TemplatePoolTest, SpawnNodeIsThePoolUntilReleased) {
    EXPECT_EQ(pool->SpawnNode(), &pool->GetTransform());
    pool->ReleaseSpawnNodeInBuild();
    EXPECT_EQ(pool->SpawnNode(), nullptr);
    PoolItem* a = pool->Activate();
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    // Without a spawn node the copy is a root object, but it must still belong to the pool's
    // scene.
    EXPECT_EQ(a->GetGameObject().GetScene(), pool->GetGameObject().GetScene());
}

TEST_F(TemplatePoolTest, ExpectedAmountReadsHierarchyAndAddsOnWrite) {
    // The pool's hierarchy: the pool object alone.
    EXPECT_EQ(pool->ExpectedAmount(), 1);
    // Writing adds to the present amount instead of replacing it: 1 + 10 = 11, then 11 + 5 = 16.
    // Ten copies of two objects plus the pool make 21, which exceeds the 16 reserved, so the real
    // hierarchy size is reported.
    pool->SetExpectedAmount(10);
    EXPECT_EQ(pool->ExpectedAmount(), 11);
    pool->SetExpectedAmount(5);
    EXPECT_EQ(pool->ExpectedAmount(), 16);
    for (int k = 0; k < 10; ++k)
        pool->Activate();  // 10 copies of two objects each outgrow the reservation
    EXPECT_EQ(pool->ExpectedAmount(), 21);

    pool->ReleaseSpawnNodeInBuild();
    EXPECT_EQ(pool->ExpectedAmount(), 0);
    pool->SetExpectedAmount(50);  // no spawn node: nothing happens
    EXPECT_EQ(pool->ExpectedAmount(), 0);
}

TEST_F(TemplatePoolTest, MissingOrUnfitTemplateIsLoggedAndHandsOutNothing) {
    LogCapture log;
    pool->itemTemplate.SetPath("");
    EXPECT_EQ(pool->Activate(), nullptr);
    // This template loads but has no PoolItem, so a copy may exist before the pool finds out. The
    // child count below checks that such a copy is removed again.
    pool->itemTemplate.SetPath("pools/plain.json");
    EXPECT_EQ(pool->Activate(), nullptr);
    EXPECT_EQ(pool->GetTransform().ChildCount(), 0u);  // the unfit copy is not left behind
    pool->itemTemplate.SetPath("pools/no_such_file.json");
    EXPECT_EQ(pool->Activate(), nullptr);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_TRUE(log.Contains("Pool"));
}

TEST(TemplatePoolIdTest, CounterPerElementTypeSharedByItsPoolsAndWraps) {
    // The counters live for the process: start both afresh, so the test holds when it runs again.
    ItemPool::SetCounter(-1);
    OtherPool::SetCounter(-1);
    FrameHarness h;
    auto* p1 = h.Add<ItemPool>("A");
    auto* p2 = h.Add<ItemPool>("B");
    auto* other = h.Add<OtherPool>("C");
    EXPECT_EQ(p1->IDCount(), 0);
    EXPECT_EQ(p2->IDCount(), 1);
    EXPECT_EQ(p1->IDCount(), 2);
    EXPECT_EQ(other->IDCount(), 0);  // its own counter

    // Starts two steps below the largest 32-bit value. The next ID is 2147483646, and the one
    // after it returns to 0 even though a different pool asks, because both pools share the
    // counter.
    ItemPool::SetCounter(2147483645);
    EXPECT_EQ(p1->IDCount(), 2147483646);
    EXPECT_EQ(p2->IDCount(), 0);  // never reaches the largest value
    EXPECT_EQ(p1->IDCount(), 1);
}

TEST(TemplatePoolContentTest, PoolLoadsItsTemplateFromContent) {
    FrameHarness h;
    // The type name in the scene text is resolved through the type registration, and the
    // "template" key must reach itemTemplate for the copy to be made.
    h.LoadSceneText(R"({ "objects": [
        { "name": "Pool", "components": [ { "type": "ItemPool", "template": "pools/bullet.json" } ] } ] })");
    auto* pool = h.GetEngine().Find("Pool")->GetComponent<ItemPool>();
    pool->OnInitialize();
    PoolItem* a = pool->Activate();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject().GetName(), "Bullet");
}

TEST_F(TemplatePoolTest, CopiesMadeOnDemandWaitHiddenAndJoinTheWorldWhereTheCallerShowsThem) {
    pool->itemTemplate.SetPath("pools/ball.json");
    std::vector<PoolItem*> balls;
    for (int k = 0; k < 3; ++k) {
        PoolItem* ball = pool->Activate();
        ASSERT_NE(ball, nullptr);
        EXPECT_FALSE(ball->GetGameObject().ActiveSelf()) << "hidden like a warm copy until it is placed";
        // The position is set while the ball is still hidden, so its collider enters the world at
        // its final place. Showing it first would let it appear at the spawn node for a moment.
        ball->GetTransform().SetPosition(Vector3(float(10 * (k + 1)), 0, 0));
        ball->GetGameObject().SetActive(true);
        balls.push_back(ball);
    }
    // Seen where they were placed at once, and none is left at the spawn node.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.0f), 2.0f).empty());
    for (int k = 0; k < 3; ++k) {
        const std::vector<Collider*> found = Physics::OverlapSphere(Vector3(float(10 * (k + 1)), 0, 0), 1.0f);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(&found[0]->GetGameObject(), &balls[size_t(k)]->GetGameObject());
    }
}

}  // namespace

// Does without the fixture, whose SetUp() initialises the pool before a test could set preWarm.
// The total is 3, so the child count must stay at 3 whether copies are waiting or handed out.
TEST(TemplatePoolPreWarmTest, InitialisingMakesHiddenCopiesUpToTheTotalAndSpawnsThenMakeNone) {
    FrameHarness h;
    auto* pool = h.Add<ItemPool>("Pool");
    pool->itemTemplate.SetPath("pools/bullet.json");
    pool->preWarm = 3;
    pool->OnInitialize();
    EXPECT_EQ(pool->InactiveCount(), 3);
    EXPECT_EQ(pool->ActiveCount(), 0);
    ASSERT_EQ(pool->GetTransform().Children().size(), 3u);
    for (const Transform* copy : pool->GetTransform().Children()) {
        EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
        EXPECT_EQ(copy->GetGameObject().GetName(), "Bullet");
    }
    PoolItem* a = pool->Activate();
    PoolItem* b = pool->Activate();
    EXPECT_EQ(a->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(pool->GetTransform().Children().size(), 3u) << "handed out from the warm queue";

    // A restart tops up to the total, counting the copies that came back: nothing new here.
    pool->OnInitialize();
    EXPECT_EQ(pool->InactiveCount(), 3);
    EXPECT_EQ(pool->GetTransform().Children().size(), 3u);
    // A copy destroyed behind the pool's back is replaced.
    DestroyImmediate(&b->GetGameObject());
    pool->OnInitialize();
    EXPECT_EQ(pool->InactiveCount(), 3);
    EXPECT_EQ(pool->GetTransform().Children().size(), 3u);
}

// The template is never assigned here. The warm-up has to end with the queue empty, and its
// message must name the cause.
TEST(TemplatePoolPreWarmTest, AnUnusableTemplateStopsTheWarmUpWithItsError) {
    FrameHarness h;
    LogCapture log;
    auto* pool = h.Add<ItemPool>("Pool");
    pool->preWarm = 5;
    pool->OnInitialize();
    EXPECT_EQ(pool->InactiveCount(), 0);
    EXPECT_TRUE(log.Contains("no template set"));
}
