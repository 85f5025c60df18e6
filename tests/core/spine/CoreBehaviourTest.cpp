/*
 * Drives CoreBehaviour through the engine's own events and checks what reaches the Core. Objects
 * are spawned from scene text that names core.json, then the harness is stepped, paused, quit or
 * given a new scene. The effect is read from the shared journal and the captured log. A test
 * clears the journal just before the action it measures, so that start-up entries do not mix with
 * the result. The last test covers DebugOnly, which needs no Core.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "src/core/CoreBehaviour.h"
#include "src/core/DebugOnly.h"
#include "tests/core/spine/SpineTestSupport.h"

namespace {

using engine::LogType;
using ::testing::ElementsAre;

class CoreBehaviourTest : public SpineTest {
protected:
    // The name is pasted into the JSON text unescaped, so it must not hold quotes or backslashes.
    // The returned object may already be marked for destruction, as happens when a CoreBehaviour
    // exists.
    engine::SceneObject* SpawnCoreBehaviour(const std::string& name = "Core") {
        return h.Spawn(R"({ "name": ")" + name +
                       R"(", "components": [ { "type": "CoreBehaviour", "core": "core.json" } ] })");
    }
    // Compares whole entries, so a state suffix such as " (ShuttingDown)" has to be part of the
    // argument.
    static size_t Count(const std::string& entry) {
        size_t n = 0;
        for (const auto& line : Journal())
            if (line == entry) ++n;
        return n;
    }
};

TEST_F(CoreBehaviourTest, WithoutACoreAssetItReportsAndDoesNothing) {
    // Adding the component directly, without scene text, leaves its core reference unset.
    auto* behaviour = h.Add<CoreBehaviour>("Core");
    h.Step();

    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: No Core asset has been set"));
    EXPECT_EQ(CoreBehaviour::Instance(), nullptr);
    EXPECT_EQ(core->State(), InitializationState::NotInitialized);
    EXPECT_FALSE(behaviour->IsDestroying());
}

TEST_F(CoreBehaviourTest, InitialisesCoreSurvivesSceneLoadsAndForwardsFramePauseAndQuit) {
    engine::SceneObject* object = SpawnCoreBehaviour();
    EXPECT_EQ(core->State(), InitializationState::Initialized);
    ASSERT_NE(CoreBehaviour::Instance(), nullptr);
    EXPECT_EQ(&CoreBehaviour::Instance()->GetGameObject(), object);

    h.LoadSceneText(R"({ "objects": [] })", "next");
    ASSERT_NE(CoreBehaviour::Instance(), nullptr) << "survives the scene load";
    // The pointer taken before the load is still good because the object now belongs to the
    // persistent scene, not to the one that was replaced.
    EXPECT_EQ(object->GetScene(), &h.GetEngine().PersistentScene());

    Journal().clear();
    h.Step(2);
    // One check per frame: two steps give two entries.
    EXPECT_EQ(Count("save.HandleAutoSave"), 2u);

    Journal().clear();
    h.GetEngine().SetPaused(true);
    h.GetEngine().SetPaused(false);
    // The single entry comes from pausing; resuming adds nothing.
    EXPECT_THAT(Journal(), ElementsAre("save.SaveGame"));

    Journal().clear();
    h.GetEngine().Quit();
    // The save must come first, while the store is still open.
    EXPECT_THAT(Journal(), ElementsAre("save.SaveGame", "save.OnShutdown (ShuttingDown)"));
    EXPECT_EQ(core->State(), InitializationState::ShutDown);
    EXPECT_TRUE(CoreBehaviour::ShouldInitialize());
}

TEST_F(CoreBehaviourTest, ItLeavesItsParentForTheTopLevel) {
    engine::SceneObject* parent = h.Spawn(R"({ "name": "Rig", "children": [
        { "name": "Core", "components": [ { "type": "CoreBehaviour", "core": "core.json" } ] } ] })");
    ASSERT_NE(CoreBehaviour::Instance(), nullptr);
    EXPECT_EQ(CoreBehaviour::Instance()->GetTransform().Parent(), nullptr);
    // Both ends of the link are checked: the child has no parent and Rig no longer lists it.
    EXPECT_TRUE(parent->GetTransform().Children().empty());
}

TEST_F(CoreBehaviourTest, ASecondOneRemovesItsObjectAndForwardsNothing) {
    SpawnCoreBehaviour("First");
    engine::SceneObject* second = SpawnCoreBehaviour("Second");
    auto* secondBehaviour = second->GetComponent<CoreBehaviour>();
    EXPECT_EQ(CoreBehaviour::Instance()->GetGameObject().GetName(), "First");
    EXPECT_EQ(Count("save.Initialize"), 1u);
    // Destruction is deferred. The object is only marked here, so its pointer can still be used;
    // it disappears from Find after the step below.
    EXPECT_TRUE(second->IsDestroying());
    (void)secondBehaviour;

    Journal().clear();
    h.Step();
    EXPECT_EQ(Count("save.HandleAutoSave"), 1u) << "only the surviving one forwards";
    EXPECT_EQ(h.GetEngine().Find("Second"), nullptr);
    EXPECT_NE(h.GetEngine().Find("First"), nullptr);
}

TEST_F(CoreBehaviourTest, AServiceFailureAtStartIsReportedNotThrown) {
    AddService<FailingService>("broken");
    EXPECT_NO_THROW(SpawnCoreBehaviour());
    EXPECT_TRUE(log.Contains(LogType::Exception, "Core Service failed to initialize: FailingService"));
    // The wrapper's message and the service's own message are both logged.
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
    // The state stays at Initializing, which is what keeps the next frame from being forwarded.
    EXPECT_EQ(core->State(), InitializationState::Initializing);

    Journal().clear();
    h.Step();
    EXPECT_TRUE(Journal().empty()) << "a Core that did not start is not updated";
}

TEST(DebugOnlyTest, SaysItIsPresentWhenCreated) {
    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    h.Add<DebugOnly>("Cheats");
    EXPECT_TRUE(
        log.Contains(LogType::Log, "[Debug Only] object 'Cheats' is present and enabled in this build."));
}

}  // namespace
