/*
 * Feeds made-up events to an input tracker, with no window or device, and checks what a game
 * polling once per frame would read back. BeginFrame is the hinge: key edges, pointer deltas, app
 * events and finished pointers belong to the frame in which they arrived, and the next BeginFrame
 * clears them or moves them on. What a check means therefore depends on where BeginFrame stands
 * among the events.
 */
#include <gtest/gtest.h>

#include "engine/render/InputState.h"

namespace engine {
namespace {

TEST(InputState, PointerGoesThroughItsPhasesFrameByFrame) {
    InputState input;
    input.BeginFrame();
    input.PointerDown(0, {10, 20}, true);
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Began);
    EXPECT_TRUE(input.FindPointer(0)->isMouse);

    // A press counts as Began for one frame only; still held and not moved, it turns Stationary
    // here.
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Stationary);
    input.PointerMove(0, {15, 20});
    // Moves within one frame add up: from (10, 20) by way of (15, 20) to (18, 24) gives a delta of
    // (8, 4), not just the last step of (3, 4).
    input.PointerMove(0, {18, 24});
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Moved);
    EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(8, 4));

    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(0, 0));
    input.PointerUp(0, {18, 24});
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
    // The press position stays at the first contact, although the pointer has since moved to (18,
    // 24).
    EXPECT_EQ(input.FindPointer(0)->pressPosition, glm::vec2(10, 20));

    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
}

TEST(InputState, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    InputState input;
    input.BeginFrame();
    input.PointerDown(3, {5, 5}, false);
    input.PointerUp(3, {6, 5});
    // The release has already arrived, but it is held back until the next frame; otherwise code
    // that polls once per frame would miss the press.
    EXPECT_EQ(input.FindPointer(3)->phase, PointerPhase::Began);
    input.BeginFrame();
    ASSERT_NE(input.FindPointer(3), nullptr);
    EXPECT_EQ(input.FindPointer(3)->phase, PointerPhase::Ended);
    EXPECT_EQ(input.FindPointer(3)->position, glm::vec2(6, 5));
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(3), nullptr);
}

TEST(InputState, FreeIdsAndRepeatedPressesAndStrayEvents) {
    InputState input;
    input.PointerDown(0, {0, 0}, true);
    input.PointerDown(1, {0, 0}, false);
    // Ids 0 and 1 are held, so a search from 0 gives 2, while 5 is free and comes back unchanged.
    EXPECT_EQ(input.FreePointerId(0), 2);
    EXPECT_EQ(input.FreePointerId(5), 5);
    input.PointerDown(1, {4, 0}, false);  // a second press of a held id moves it
    EXPECT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.FindPointer(1)->position, glm::vec2(4, 0));
    input.PointerMove(9, {1, 1});  // unknown ids are ignored
    input.PointerUp(9, {1, 1});
    EXPECT_EQ(input.Pointers().size(), 2u);
}

TEST(InputState, KeysReportDownHeldAndUpOncePerChange) {
    InputState input;
    input.BeginFrame();
    input.KeyDown(KeyCode::F3);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(input.GetKey(KeyCode::F3));
    input.BeginFrame();
    input.KeyDown(KeyCode::F3);  // auto-repeat
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(input.GetKey(KeyCode::F3));
    input.KeyUp(KeyCode::F3);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F3));
    EXPECT_FALSE(input.GetKey(KeyCode::F3));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::F3));
    input.KeyUp(KeyCode::Space);  // never pressed
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
    input.KeyDown(KeyCode::Count);  // out of range is ignored
}

TEST(InputState, LosingFocusReleasesKeysAndCancelsPointersAndEventsAreReportedOnChange) {
    InputState input;
    input.BeginFrame();
    input.KeyDown(KeyCode::A);
    input.PointerDown(0, {1, 1}, true);
    input.MouseButton(0, true);
    input.BeginFrame();
    input.PushAppEvent(AppEvent::FocusLost);
    input.PushAppEvent(AppEvent::FocusLost);
    input.PushAppEvent(AppEvent::Paused);
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.IsPaused());
    EXPECT_EQ(input.AppEvents(), (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Paused}));
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    // Losing focus acts as a release: the key reads as up in this frame although no KeyUp was
    // sent.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Canceled);
    EXPECT_FALSE(input.GetMouseButton(0));
    input.BeginFrame();
    EXPECT_TRUE(input.AppEvents().empty());
    EXPECT_TRUE(input.Pointers().empty());
    input.PushAppEvent(AppEvent::Resumed);
    input.PushAppEvent(AppEvent::FocusGained);
    input.PushAppEvent(AppEvent::QuitRequested);
    EXPECT_EQ(input.AppEvents(),
              (std::vector<AppEvent>{AppEvent::Resumed, AppEvent::FocusGained, AppEvent::QuitRequested}));
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace engine
