/*
 * Checks the tween shortcuts for transforms and how tweens end together with the objects they
 * animate. FrameHarness runs whole engine frames, so here the engine's own frame advances the
 * tweens, not a direct call to TweenManager. Objects come from the harness, tweens are started on
 * their transforms, and positions, rotations or callback counts are read after a number of frames.
 * The later tests destroy an object, a component or the engine itself and expect the tweens to
 * vanish without touching them or calling back.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/tween/Tweens.h"
#include "tests/support/FrameHarness.h"

namespace engine {
namespace {

using testing::FrameHarness;

void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The harness member is built before SetUp runs, so KillAll also clears anything that was started
// along with it.
class TransformTweensTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Instance().KillAll(); }
    FrameHarness h;
};

TEST_F(TransformTweensTest, TheFrameAdvancesTweens) {
    Transform& t = h.Create("A")->GetTransform();
    Tweens::Move(t, Vector3(10, 0, -4), 1.0f).SetEase(Ease::Linear);
    // Sixty frames make one second, so thirty bring a one-second linear tween half way.
    h.Step(30);
    ExpectVec(t.Position(), Vector3(5, 0, -2));
    h.Step(30);
    ExpectVec(t.Position(), Vector3(10, 0, -4));
    EXPECT_FALSE(Tweens::IsTweening(&t));
}

TEST_F(TransformTweensTest, UnscaledTweensRunWhileTimeIsStopped) {
    Transform& a = h.Create("A")->GetTransform();
    Transform& b = h.Create("B")->GetTransform();
    Tweens::LocalMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The time scale is global, so it is set back to 1 right after the stepping, before any check.
    Time::SetTimeScale(0.0f);
    h.Step(30);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(a.LocalPosition().x, 0.0f);
    EXPECT_NEAR(b.LocalPosition().x, 0.5f, 1e-3f);
}

TEST_F(TransformTweensTest, LocalAndWorldMovesAndSingleAxes) {
    SceneObject* parent = h.Create("Parent");
    parent->GetTransform().SetPosition(Vector3(100, 0, 0));
    Transform& child = h.Create("Child", &parent->GetTransform())->GetTransform();
    child.SetLocalPosition(Vector3(1, 2, 3));
    child.SetLocalScale(Vector3(2, 2, 2));
    // Two single-axis tweens run on one transform at once; each writes its own component and
    // leaves the others as they were.
    Tweens::LocalMoveY(child, 10.0f, 0.5f);
    Tweens::ScaleY(child, 0.0f, 0.5f);
    h.Step(30);
    ExpectVec(child.LocalPosition(), Vector3(1, 10, 3));
    ExpectVec(child.Position(), Vector3(101, 10, 3));
    ExpectVec(child.LocalScale(), Vector3(2, 0, 2));
    // Move takes a world position: reaching the origin under a parent at x = 100 means a local x
    // of -100.
    Tweens::Move(child, Vector3(0, 0, 0), 0.5f);
    Tweens::Scale(child, 1.0f, 0.5f);
    h.Step(30);
    ExpectVec(child.Position(), Vector3(0, 0, 0));
    ExpectVec(child.LocalPosition(), Vector3(-100, 0, 0));
    ExpectVec(child.LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TransformTweensTest, RotationsTakeTheShortWayUnlessToldOtherwise) {
    Transform& fast = h.Create("Fast")->GetTransform();
    Transform& spin = h.Create("Spin")->GetTransform();
    Transform& slerp = h.Create("Slerp")->GetTransform();
    Tweens::Rotate(fast, Vector3(0, 270, 0), 1.0f).SetEase(Ease::Linear);  // -90 the short way
    Tweens::LocalRotate(spin, Vector3(0, 720, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::RotateQuaternion(slerp, Quat::Euler(90, 0, 0), 1.0f).SetEase(Ease::Linear);
    // A quarter of each turn: -90 / 4 = -22.5 for the short way, 720 / 4 = 180 for the full spin,
    // and 90 / 4 = 22.5 for the quaternion.
    h.Step(15);
    EXPECT_LT(Quat::Angle(fast.Rotation(), Quat::Euler(0, -22.5f, 0)), 0.05f);
    EXPECT_LT(Quat::Angle(spin.LocalRotation(), Quat::Euler(0, 180, 0)), 0.05f);
    EXPECT_NEAR(Quat::Angle(slerp.Rotation(), Quat::Identity()), 22.5f, 0.05f);
    h.Step(45);
    EXPECT_LT(Quat::Angle(fast.Rotation(), Quat::Euler(0, 270, 0)), 0.05f);
    // Two full turns end on the starting orientation.
    EXPECT_LT(Quat::Angle(spin.LocalRotation(), Quat::Identity()), 0.05f);
    EXPECT_LT(Quat::Angle(slerp.Rotation(), Quat::Euler(90, 0, 0)), 0.05f);
}

TEST_F(TransformTweensTest, CompleteAndKillByTransform) {
    Transform& t = h.Create("Banner")->GetTransform();
    t.SetLocalScale(Vector3(1, 0, 1));
    int ends = 0;
    Tweens::ScaleY(t, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([&] { ++ends; });
    Tweens::LocalMoveY(t, 5.0f, 1.0f);
    h.Step(3);
    // The transform itself is the target, so one call finishes both tweens and returns their
    // number. The OutBack scale lands exactly on 1 despite its overshoot.
    EXPECT_EQ(Tweens::Complete(&t), 2);
    EXPECT_EQ(t.LocalScale().y, 1.0f);
    EXPECT_EQ(t.LocalPosition().y, 5.0f);
    EXPECT_EQ(ends, 1);
    Tweens::Move(t, Vector3(9, 9, 9), 1.0f);
    h.Step(3);
    EXPECT_EQ(Tweens::Kill(&t), 1);
    const Vector3 stopped = t.Position();
    h.Step(3);
    EXPECT_EQ(t.Position(), stopped);
}

TEST_F(TransformTweensTest, TweensDieWithTheirObject) {
    SceneObject* doomed = h.Create("Doomed");
    SceneObject* later = h.Create("Later");
    int callbacks = 0;
    TweenHandle now = Tweens::Move(doomed->GetTransform(), Vector3(5, 5, 5), 1.0f)
                          .OnUpdate([&] { ++callbacks; })
                          .OnKill([&] { ++callbacks; });
    TweenHandle queued =
        Tweens::Scale(later->GetTransform(), 3.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++callbacks; });
    // One frame is enough for the first tween to start and call OnUpdate, while the second is
    // still waiting out its delay.
    h.Step(1);
    const int seen = callbacks;
    DestroyImmediate(doomed);  // its memory is gone: the tween must not reach it
    Destroy(later);            // at the end of this frame, before its delay ends
    // Runs well past the queued tween's 0.5 s delay, so a surviving tween would have shown itself
    // through OnStart.
    h.Step(60);
    EXPECT_FALSE(now.IsActive());
    EXPECT_FALSE(queued.IsActive());
    // Not even OnKill is called for a tween whose object is gone.
    EXPECT_EQ(callbacks, seen);
}

// A component tweening its own field: the link drops the tween once the component is gone.
class Glow : public Component {
    ENGINE_TYPE(Glow, Component)
public:
    float level = 0;
};
ENGINE_REGISTER_TYPE(Glow)

TEST_F(TransformTweensTest, LinkedTweenDiesWithItsComponent) {
    // The getter and setter below keep this raw pointer. Without the link, the tween would go on
    // writing through it after the component is destroyed.
    Glow* g = h.Add<Glow>("Glow");
    int completes = 0;
    TweenHandle t = Tweens::To([g] { return g->level; }, [g](float v) { g->level = v; }, 1.0f, 1.0f)
                        .SetLink(*g)
                        .SetTarget(g)  // a target without a predicate keeps the link
                        .OnComplete([&] { ++completes; });
    h.Step(6);
    EXPECT_GT(g->level, 0.0f);
    DestroyImmediate(g);
    h.Step(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TransformTweensTest, EndingTheEngineEndsItsTweens) {
    // Declared outside the block so that the handle can still be asked after the harness is
    // destroyed.
    TweenHandle t;
    {
        FrameHarness other;
        t = Tweens::DelayedCall(10.0f, [] { FAIL() << "ran after its engine ended"; });
        // Far short of the 10 s delay, so the call is still pending when the engine ends.
        other.Step(2);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine
