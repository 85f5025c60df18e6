/*
 * Checks who gets called when an Event's listeners change during a raise or when a listener's
 * owner is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

TEST(EventTest, AddAndRemoveDuringARaiseAreSafe) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference, because the id is
    // known only after the later Add.
    ListenerId second = 0;
    ListenerId first = e.Add([&](int v) {
        log.push_back("first " + std::to_string(v));
        e.Remove(second);  // removing a later one: not called, in this raise or after
        e.Add([&](int w) { log.push_back("late " + std::to_string(w)); });  // joins from the next raise
    });
    second = e.Add([&](int v) { log.push_back("second " + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
    log.clear();
    e.Remove(first);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late 2"}));
}

TEST(EventTest, AListenerBoundToADestroyedComponentIsSkipped) {
    FrameHarness h;
    auto* owner = h.Add<enginetest::Recorder>();
    Event<> e;
    int calls = 0;
    e.Add(owner, [&] { ++calls; });
    e.Raise();
    DestroyImmediate(&owner->GetGameObject());
    e.Raise();
    EXPECT_EQ(calls, 1);
    // The listener has also left the list, without any call to Remove.
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
