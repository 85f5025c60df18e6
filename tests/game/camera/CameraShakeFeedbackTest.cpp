// Shakes from feedback players: the main camera's shake is found from any template, a weaker request never
// cuts short a stronger shake, and in the shipped match a ship hit and an enemy death wobble the view,
// which then settles back exactly, while the follow rig keeps steering its own object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/math/Quat.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "src/game/enemies/BaseEnemy.h"
#include "src/game/frame/CameraShake.h"
#include "src/game/frame/CameraShakeFeedback.h"
#include "src/game/frame/GameController.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

bool IsIdentity(const Quaternion& q) {
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
}

// A rig as the match has it: a turned parent, the camera on its child with the shake beside it.
struct Rig {
    explicit Rig(FrameHarness& h) {
        SceneObject* parent = h.Create("Rig");
        parent->GetTransform().SetRotation(Quat::Euler(30, 0, 0));
        SceneObject* lens = h.Create("Lens", &parent->GetTransform());
        lens->SetTag("MainCamera");
        lens->AddComponent<Camera>();
        shake = lens->AddComponent<CameraShake>();
        shake->defaultShake.shakeSpeed = 30;
        shake->defaultShake.wobbleX = MutatingFloat(1, 1);
        shake->defaultShake.wobbleY = MutatingFloat(1, 1);
        shake->defaultShake.wobbleX.value = shake->defaultShake.wobbleY.value = 1;
    }
    CameraShake* shake = nullptr;
};

CameraShakeFeedback* Feedback(FrameHarness& h, float amount, float duration) {
    auto* f = h.Add<CameraShakeFeedback>("Fx");
    f->amount = amount;
    f->duration = duration;
    return f;
}

TEST(CameraShakeFeedbackTest, ShakesTheMainCamerasShakeAndAWeakerRequestKeepsTheStrongerOne) {
    FrameHarness h;
    Rig rig(h);
    h.Step();
    CameraShakeFeedback* big = Feedback(h, 1.5f, 2);
    CameraShakeFeedback* light = Feedback(h, 1, 0.2f);
    EXPECT_EQ(CameraShakeFeedback::MainCameraShake(), rig.shake);

    big->Play();
    EXPECT_TRUE(rig.shake->isRunning);
    h.Step(6);
    const float severity = rig.shake->severity;
    const float left = rig.shake->runShakeDuration;
    light->Play();
    EXPECT_FLOAT_EQ(rig.shake->severity, severity);
    EXPECT_FLOAT_EQ(rig.shake->runShakeDuration, left);

    // Once the big one has faded below the light one, the light one re-amplifies it.
    h.StepSeconds(1);
    ASSERT_TRUE(rig.shake->isRunning);
    ASSERT_LT(rig.shake->severity, 1);
    light->Play();
    EXPECT_FLOAT_EQ(rig.shake->severity, 1);
    EXPECT_GT(rig.shake->runShakeDuration, 0.5f) << "and keeps the big one's remaining time";
    h.StepSeconds(1.1f);
    EXPECT_FALSE(rig.shake->isRunning);
    EXPECT_TRUE(IsIdentity(rig.shake->GetTransform().LocalRotation()));
}

TEST(CameraShakeFeedbackTest, WithoutAShakeOnTheMainCameraNothingHappens) {
    FrameHarness h;
    engine::testing::LogCapture log;
    SceneObject* cam = h.Create("Menu Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    SceneObject* elsewhere = h.Create("Other");
    auto* other = elsewhere->AddComponent<CameraShake>();  // not on the camera: a menu prop
    h.Step();
    Feedback(h, 3, 1)->Play();
    h.Step();
    EXPECT_FALSE(other->isRunning);
    EXPECT_TRUE(IsIdentity(cam->GetTransform().LocalRotation()));
    EXPECT_EQ(log.Lines().size(), 0u);

    // No camera at all.
    cam->SetActive(false);
    EXPECT_EQ(CameraShakeFeedback::MainCameraShake(), nullptr);
    Feedback(h, 3, 1)->Play();
}

// Each shaking feedback player of the shipped templates, played on its own: it shakes the view at least as
// hard as its kind of event asks, and the big ones vibrate as well.
TEST(CameraShakeFeedbackTest, TheShippedFeedbackPlayersShakeTheViewAndTheBigOnesVibrate) {
    struct Case {
        const char* tmpl;
        const char* fx;
        float atLeast;
        bool vibrates;
    };
    const std::vector<Case> cases = {
        {"templates/player/ship_scout.json", "Fx/HitFx", 1, true},
        {"templates/player/ship_scout.json", "Fx/DeathFx", 3, true},
        {"templates/player/ship_viper.json", "Fx/HitFx", 1, true},
        {"templates/player/ship_viper.json", "Fx/DeathFx", 3, true},
        {"templates/player/ship_bulwark.json", "Fx/HitFx", 1, true},
        {"templates/player/ship_bulwark.json", "Fx/DeathFx", 3, true},
        {"templates/enemies/asteroid.json", "DeathFx", 0.5f, false},
        {"templates/enemies/small_asteroid.json", "DeathFx", 0.2f, false},
        {"templates/enemies/mine.json", "DeathFx", 2, true},
        {"templates/enemies/orbiter.json", "DeathFx", 0.5f, false},
        {"templates/enemies/snake_head.json", "DeathFx", 1, false},
        {"templates/enemies/turret.json", "AppearFx", 1, true},
        {"templates/enemies/turret.json", "DeathFx", 3, true},
        {"templates/bosses/orbit_boss.json", "HitFx", 0.2f, false},
        {"templates/bosses/orbit_boss.json", "RageFx", 2, true},
        {"templates/bosses/orbit_boss.json", "DeathFx", 4, true},
        {"templates/bosses/snake_boss_head.json", "HitFx", 0.2f, false},
        {"templates/bosses/snake_boss_head.json", "DeathFx", 4, true},
        {"templates/bosses/snake_boss_segment.json", "DeathFx", 0.5f, false},
        {"templates/match/end_sequence.json", "DestroyingFx", 4, true},
    };
    FrameHarness h(PS_ASSETS_DIR);
    h.Add<Planet>("Planet")->radius = 25;
    Planet::SetRadius(25);
    Rig rig(h);
    h.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tmpl) + " " + c.fx);
        SceneObject* o =
            h.Spawn(std::string(R"({ "template": ")") + c.tmpl + R"(", "position": [0, 60, 0] })");
        ASSERT_NE(o, nullptr);
        Transform* fx = o->GetTransform().Find(c.fx);
        ASSERT_NE(fx, nullptr);
        auto* player = fx->GetGameObject().GetComponent<FeedbackPlayer>();
        ASSERT_NE(player, nullptr);
        FeedbackOutput::Clear();
        player->Play();
        EXPECT_TRUE(rig.shake->isRunning);
        EXPECT_GE(rig.shake->severity, 0.95f * c.atLeast);  // its first frame has decayed it a little
        const auto& played = FeedbackOutput::Played();
        EXPECT_EQ(std::find(played.begin(), played.end(), "vibrate") != played.end(), c.vibrates);
        rig.shake->StopShake();
        h.GetEngine().DestroyImmediate(o);
    }
    FeedbackOutput::Clear();
}

// The shipped match: the camera on the rig's child, a hit and an enemy's death shake the view.
class MatchShakeTest : public ::testing::Test {
protected:
    MatchShakeTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        PlayerPreferences::SetShared(&preferences);
        Random::InitState(5);
        auto& scenes = app->GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene("test_level");
        app->Step(3);
    }
    ~MatchShakeTest() override {
        app->GetEngine().Quit();
        app.reset();
        PlayerPreferences::SetShared(nullptr);
        UnbiasedTime::SetDefaultResolver(nullptr);
    }
    // How far the camera looks away from where the rig points it, in degrees.
    static float ViewOffset(const Camera& cam) {
        const Transform& lens = cam.GetTransform();
        return Quat::Angle(lens.Rotation(), lens.Parent()->Rotation());
    }
    // Steps until the shake ends, recording the largest view offset on the way.
    float ShakeOut(CameraShake& shake, const Camera& cam) {
        float most = 0;
        for (int n = 0; n < 240 && shake.isRunning; ++n) {
            most = std::max(most, ViewOffset(cam));
            app->Step();
        }
        EXPECT_FALSE(shake.isRunning);
        return most;
    }
    PlayerPreferences preferences;
    std::unique_ptr<FrameHarness> app = std::make_unique<FrameHarness>(PS_ASSETS_DIR);
};

TEST_F(MatchShakeTest, AShipHitAndAnEnemyDeathWobbleTheViewThatThenSettlesBackExactly) {
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->GetTransform().Parent(), nullptr);
    EXPECT_NE(cam->GetTransform().Parent()->GetGameObject().GetComponent<FollowCamera>(), nullptr);
    CameraShake* shake = CameraShakeFeedback::MainCameraShake();
    ASSERT_NE(shake, nullptr);
    // The match's own camera is the one drawn and used for the HUD's world-to-screen.
    GameController* controller = BaseGameController::gameController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Camera(), cam);
    EXPECT_TRUE(IsIdentity(cam->GetTransform().LocalRotation()));

    PlayerController* ship = PlayerController::i.Get();
    ASSERT_NE(ship, nullptr);
    ship->TakeDamage(1, "Test");
    ASSERT_TRUE(shake->isRunning);
    const float hit = ShakeOut(*shake, *cam);
    EXPECT_GT(hit, 0.3f);
    EXPECT_TRUE(IsIdentity(cam->GetTransform().LocalRotation()));
    EXPECT_LT(ViewOffset(*cam), 1e-5f);

    SceneObject* o = app->Spawn(R"({ "template": "templates/enemies/mine.json", "position": [0, 40, 0] })");
    auto* mine = o->GetComponent<BaseEnemy>();
    ASSERT_NE(mine, nullptr);
    app->Step();
    mine->HandleDeath();  // its blast, as when shot down once it has landed
    ASSERT_TRUE(shake->isRunning);
    const float death = ShakeOut(*shake, *cam);
    EXPECT_GT(death, hit) << "a mine's blast shakes harder than a light hit";
    EXPECT_TRUE(IsIdentity(cam->GetTransform().LocalRotation()));
}

}  // namespace
