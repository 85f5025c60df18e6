/*
 * Checks how a scene keeps its list of root objects through many frees, and how SceneManager swaps
 * scenes, at once or by a background load. Every loading test reads the build list before it asks
 * for a scene. A background load goes through two stages, the reading of the file on a worker
 * thread and the switch during a stepped frame, so those tests must keep stepping. A scene that
 * fails to load leaves the current one active, with a ContentError for a direct load and an error
 * text on the operation for a background one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;

namespace {

// The file is read on a worker thread: step frames until the condition holds (bounded by wall time).
template <class Pred>
void StepUntil(FrameHarness& h, Pred done) {
    // Running out of time is not reported here: the loop just ends, so callers check the condition
    // again afterwards.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        h.Step();
        std::this_thread::yield();
    }
}

// Freed objects leave empty places that are closed up later: the scene's lists, counts, lookups and moves
// to the persistent scene stay right through many frees, in scattered order, before and after it.
TEST(SceneTest, ObjectsFreedInAnyOrderLeaveTheRestInCreationOrder) {
    FrameHarness h;
    Scene& scene = h.GetEngine().ActiveScene();
    std::vector<SceneObject*> made;
    for (int i = 0; i < 200; ++i)
        made.push_back(h.Create("O" + std::to_string(i)));
    auto names = [&scene] {
        std::string out;
        for (SceneObject* o : scene.RootObjects())
            out += o->GetName() + ",";
        return out;
    };
    // Makes the names from the index and never reads made[i], which may point to an object already
    // freed.
    auto expected = [&made](const std::vector<bool>& gone) {
        std::string out;
        for (size_t i = 0; i < made.size(); ++i)
            if (!gone[i]) out += "O" + std::to_string(i) + ",";
        return out;
    };
    std::vector<bool> gone(made.size(), false);
    // Frame by frame, a scattered few, then most of the rest (enough to close the places up).
    for (int round = 0; round < 4; ++round) {
        // Start and stride change with the round: 0 by 13, 7 by 12, 1 by 11, then 8 by 10. The
        // paths cross (199 comes up in rounds 1 and 2), hence the test of gone before touching the
        // pointer.
        for (size_t i = size_t(round) * 7 % 13; i < made.size(); i += 13 - size_t(round))
            if (!gone[i]) {
                Destroy(made[i]);
                gone[i] = true;
            }
        h.Step();
        EXPECT_EQ(names(), expected(gone)) << "round " << round;
        EXPECT_EQ(scene.ObjectCount(), size_t(std::count(gone.begin(), gone.end(), false)));
    }
    // Frees all that is left below index 190, this time at once and with no frame between the
    // frees.
    for (size_t i = 0; i + 10 < made.size(); ++i)
        if (!gone[i]) {
            DestroyImmediate(made[i]);
            gone[i] = true;
        }
    EXPECT_EQ(names(), expected(gone));
    // The base of a reverse iterator lies one past the element found, hence the minus one. The
    // rounds above took 198 and 199, so the base is at 198 and lastIndex is 197.
    const size_t lastIndex = size_t(std::find(gone.rbegin(), gone.rend(), false).base() - gone.begin()) - 1;
    SceneObject* last = made[lastIndex];
    EXPECT_EQ(h.GetEngine().Find(last->GetName()), last);
    DontDestroyOnLoad(last);
    // Still alive, but no longer listed by the active scene, so the expected names must leave it
    // out.
    gone[lastIndex] = true;
    EXPECT_EQ(names(), expected(gone));
    EXPECT_EQ(h.GetEngine().PersistentScene().RootObjects().back(), last);
    SceneObject* later = h.Create("Later");
    EXPECT_EQ(scene.RootObjects().back(), later);
}

TEST(SceneTest, LoadingReplacesTheSceneAndSurvivorsStay) {
    FrameHarness h;
    SceneManager& scenes = h.GetEngine().Scenes();
    scenes.LoadBuildList();
    ASSERT_EQ(scenes.SceneCountInBuildSettings(), 3);
    scenes.LoadScene("first");
    EXPECT_EQ(h.GetEngine().ActiveScene().Name(), "first");
    SceneObject* keeper = h.GetEngine().Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    DontDestroyOnLoad(keeper);
    // Held by Ref because the object goes away with its scene; a Ref can be tested afterwards
    // where a plain pointer would dangle.
    Ref<SceneObject> local(h.GetEngine().Find("Local"));
    h.Step();
    // Requested inside a frame: it happens at the frame's end.
    Calls().clear();
    auto* r = keeper->GetComponent<Recorder>();
    // The lambda captures nothing, so the routine does not depend on the closure, which is gone at
    // the end of this statement.
    r->StartRoutine([]() -> Routine { co_await NextFrame(); }());
    scenes.LoadScene(1);
    h.Step();
    EXPECT_EQ(h.GetEngine().ActiveScene().Name(), "second");
    EXPECT_EQ(h.GetEngine().ActiveScene().BuildIndex(), 1);
    EXPECT_FALSE(local);
    EXPECT_NE(h.GetEngine().Find("Keeper"), nullptr);
    EXPECT_NE(h.GetEngine().Find("Other"), nullptr);
}

TEST(SceneTest, ABrokenSceneLeavesTheCurrentOneAndNamesTheFile) {
    FrameHarness h;
    engine::testing::LogCapture logs;
    SceneManager& scenes = h.GetEngine().Scenes();
    scenes.LoadBuildList();
    scenes.LoadScene("first");
    try {
        scenes.LoadScene("broken");
        // Reached only if the broken scene loads without throwing.
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/broken.json"), std::string::npos);
    }
    EXPECT_EQ(h.GetEngine().ActiveScene().Name(), "first");
    EXPECT_NE(h.GetEngine().Find("Local"), nullptr);
    EXPECT_THROW(scenes.LoadScene("missing"), ContentError);
}

TEST(SceneTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
    FrameHarness h;
    SceneManager& scenes = h.GetEngine().Scenes();
    scenes.LoadBuildList();
    scenes.LoadScene("first");
    auto op = scenes.LoadSceneAsync("second");
    // Must be cleared before the first step, or the load could switch scenes as soon as the file
    // is read.
    op->allowSceneActivation = false;
    StepUntil(h, [&] { return op->Progress() >= 0.9f; });
    // Progress stays at 0.9 while activation is held back, however many frames StepUntil has run.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(h.GetEngine().ActiveScene().Name(), "first");
    op->allowSceneActivation = true;
    // One frame is enough, as the reading is already over and only the switch remains.
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Error().empty());
    EXPECT_EQ(h.GetEngine().ActiveScene().Name(), "second");
}

TEST(SceneTest, ABackgroundLoadWaitedForArrivesAtTheNextFramesEnd) {
    // However slow the reading: a fixed-step run loads after the same number of frames every time.
    for (const char* name : {"second", "broken"}) {
        FrameHarness h;
        engine::testing::LogCapture logs;
        SceneManager& scenes = h.GetEngine().Scenes();
        scenes.LoadBuildList();
        scenes.LoadScene("first");
        auto op = scenes.LoadSceneAsync(name);
        // Takes the worker's speed out of the test: once this returns, a single step must finish
        // the load, whether it succeeds or fails.
        scenes.WaitForBackgroundLoads();
        h.Step();
        EXPECT_TRUE(op->IsDone()) << name;
        EXPECT_EQ(h.GetEngine().ActiveScene().Name(), op->Error().empty() ? name : "first") << name;
    }
}

TEST(SceneTest, BackgroundLoadOfABrokenSceneReportsTheError) {
    FrameHarness h;
    engine::testing::LogCapture logs;
    SceneManager& scenes = h.GetEngine().Scenes();
    scenes.LoadBuildList();
    scenes.LoadScene("first");
    auto op = scenes.LoadSceneAsync("broken");
    StepUntil(h, [&] { return op->IsDone(); });
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(op->Error().find("unknown field 'numbr'"), std::string::npos);
    EXPECT_EQ(h.GetEngine().ActiveScene().Name(), "first");
}

}  // namespace
