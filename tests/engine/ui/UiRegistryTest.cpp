/*
 * Checks that the list of root canvases and the current event system follow components as they are
 * added, enabled, deactivated and destroyed. Both are read through static calls, mostly right
 * after a change with no frame in between, so they have to be up to date as soon as the changing
 * call returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::FrameHarness;

namespace {

TEST(UiRegistryTest, RootCanvasesFollowEnableDisableAndDestroyBySortingOrder) {
    FrameHarness h;
    auto* back = h.Add<Canvas>("Back");
    auto* front = h.Add<Canvas>("Front");
    front->sortingOrder = 5;
    auto* low = h.Add<Canvas>("Low");
    low->sortingOrder = -1;
    // A nested canvas draws inside its parent's tree, not as a root.
    SceneObject* nested = h.Create("Nested", &back->GetTransform());
    auto* inner = nested->AddComponent<Canvas>();
    // The back canvas keeps its default order, which sorts between -1 and 5.
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{low, back, front}));

    // Without its enabled parent canvas the nested one stands alone.
    back->SetEnabled(false);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{low, inner, front}));
    back->SetEnabled(true);
    low->GetGameObject().SetActive(false);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{back, front}));
    // The canvas has to leave the list at this call, not at the next frame; the step below checks
    // that the list then stays the same.
    Destroy(&front->GetGameObject());
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{back}));
    h.Step();
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{back}));
}

TEST(UiRegistryTest, TheLastEnabledEventSystemIsCurrentAndAnEnabledOneTakesOver) {
    FrameHarness h;
    EXPECT_EQ(EventSystem::Current(), nullptr);
    auto* first = h.Add<EventSystem>("First");
    auto* second = h.Add<EventSystem>("Second");
    EXPECT_EQ(EventSystem::Current(), second);
    // Switching off and on again makes it the most recently enabled one, so it overtakes the
    // second.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), first);
    DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(EventSystem::Current(), second);
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    second->GetGameObject().SetActive(true);
    EXPECT_EQ(EventSystem::Current(), second);
}

}  // namespace
