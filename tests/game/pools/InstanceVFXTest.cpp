/*
 * Runs the effect spawner through a headless engine and checks when it spawns, what it picks and
 * where the copy lands. The fixture builds a spawner with two templates, two points and a label,
 * then lets one frame pass. Tests then either feed input and step a frame, or call SpawnRandom()
 * directly, and look for the copies among the scene's root objects. Input state is static, so it
 * is reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/ui/UiInput.h"
#include "src/game/enemies/InstanceVFX.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;
using engine::testing::LogCapture;

namespace {

class InstanceVFXTest : public ::testing::Test {
protected:
    // The spawner stays inactive until its label, templates and points are set, so activation and
    // the first step see a complete setup. The points are turned by 90 degrees so that a copied
    // rotation would show up.
    InstanceVFXTest() {
        ui::UiInput::Reset();
        SceneObject* o = h.Create("Spawner");
        o->SetActive(false);
        vfx = o->AddComponent<InstanceVFX>();
        text = h.Create("Label")->AddComponent<ui::Text>();
        text->SetText("before");
        vfx->targetText = text;
        for (const char* path : {"pools/spark.json", "pools/plain.json"}) {
            vfx->Templates.emplace_back();
            vfx->Templates.back().SetPath(path);
        }
        for (float x : {-5.0f, 5.0f}) {
            SceneObject* point = h.Create("Point");
            point->GetTransform().SetPosition(Vector3(x, 1, 0));
            point->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
            vfx->InstanceTransform.emplace_back(point);
        }
        o->SetActive(true);
        h.Step();
    }
    ~InstanceVFXTest() override { ui::UiInput::Reset(); }

    // Looks at root objects only, which is enough because spawned copies have no parent. A copy
    // placed under another object would not be counted.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (SceneObject* root : h.GetEngine().ActiveScene().RootObjects())
            if (root->GetName() == name) ++n;
        return n;
    }

    FrameHarness h;
    InstanceVFX* vfx = nullptr;
    ui::Text* text = nullptr;
};

TEST_F(InstanceVFXTest, EmptiesItsTextThenSpawnsOnEachPressOnly) {
    EXPECT_EQ(text->GetText(), "");
    ui::UiInput::KeyDown(KeyCode::LeftControl);
    h.Step();
    EXPECT_EQ(CountNamed("Spark") + CountNamed("Plain"), 1);
    EXPECT_TRUE(text->GetText() == "Spark" || text->GetText() == "Plain") << text->GetText();
    h.Step(3);  // held, not pressed again
    EXPECT_EQ(CountNamed("Spark") + CountNamed("Plain"), 1);
    ui::UiInput::KeyUp(KeyCode::LeftControl);
    ui::UiInput::PointerDown(InputState::MOUSE_POINTER_ID, {10, 10}, true);
    h.Step();
    EXPECT_EQ(CountNamed("Spark") + CountNamed("Plain"), 2);
}

TEST_F(InstanceVFXTest, PicksEveryTemplateAndPointAtThePointsPositionWithoutRotation) {
    // A fixed seed makes the 40 draws repeatable, so finding both templates and both x values
    // cannot fail by chance.
    Random::InitState(7);
    std::set<std::string> names;
    std::set<float> xs;
    for (int i = 0; i < 40; ++i) {
        SceneObject* copy = vfx->SpawnRandom();
        ASSERT_NE(copy, nullptr);
        names.insert(copy->GetName());
        const Vector3 p = copy->GetTransform().Position();
        xs.insert(p.x);
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_NEAR(Quat::Angle(copy->GetTransform().Rotation(), Quat::Identity()), 0, 1e-3f);
        EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Spark", "Plain"}));
    EXPECT_EQ(xs, (std::set<float>{-5.0f, 5.0f}));
}

TEST_F(InstanceVFXTest, EmptyListsOrMissingPointsAreALoggedNoOp) {
    LogCapture log;
    // Leaves one point that refers to nothing, then no points, then no templates. Each of the
    // three attempts logs one error, and the last goes through the key press, so the input path
    // must cope with empty lists too.
    vfx->InstanceTransform[0].Reset();
    vfx->InstanceTransform.resize(1);
    EXPECT_EQ(vfx->SpawnRandom(), nullptr);
    vfx->InstanceTransform.clear();
    EXPECT_EQ(vfx->SpawnRandom(), nullptr);
    vfx->Templates.clear();
    ui::UiInput::KeyDown(KeyCode::LeftControl);
    h.Step();
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    EXPECT_EQ(CountNamed("Spark") + CountNamed("Plain"), 0);
    EXPECT_EQ(text->GetText(), "");
}

}  // namespace
