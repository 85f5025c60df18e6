/*
 * Drives a combo counter through its start, extension, countdown and stop, comparing the order of
 * its events as well as its values. The fixture attaches a recorder to the four events and then
 * initialises the counter with a time of 2 in 0 to 3 and a score of 1 in 0 to 10. Tests clear the
 * recorder before the step they examine, so earlier events do not mix in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/TimedComboCounter.h"
#include "src/util/BooleanEventHandler.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::testing::FrameHarness;

// Turns the four differently typed events into one list of strings, so their relative order can be
// compared. The listeners capture this, so a Recorder must stay at the same address once attached.
// Floats come out with six decimals, as in "max 3.000000".
struct Recorder {
    std::vector<std::string> events;
    void Attach(TimedComboCounter& c) {
        c.onComboCounterChange.AddListener([this](int v) { events.push_back("count " + std::to_string(v)); });
        c.onComboTimeMaxChange.AddListener([this](float v) { events.push_back("max " + std::to_string(v)); });
        c.onComboTimerChange.AddListener([this](float v) { events.push_back("timer " + std::to_string(v)); });
        c.onIsRunning.AddListener([this](bool v) { events.push_back(v ? "running" : "stopped"); });
    }
};

class TimedComboCounterTest : public ::testing::Test {
protected:
    FrameHarness h;
    TimedComboCounter* c = nullptr;
    Recorder rec;
    void SetUp() override {
        c = h.Add<TimedComboCounter>("Combo");
        // Attached before Initialize, because Initialize itself raises events that the first test
        // expects to see.
        rec.Attach(*c);
        c->Initialize(FloatSetting(2, 0, 3), IntSetting(1, 0, 10));
    }
};

TEST_F(TimedComboCounterTest, InitializeAnnouncesTheMaximumAndStopped) {
    EXPECT_EQ(rec.events, (std::vector<std::string>{"max 3.000000", "stopped"}));
    EXPECT_FALSE(c->isRunning);
}

TEST_F(TimedComboCounterTest, AddingToAStoppedCounterStartsItAtTheStartValue) {
    rec.events.clear();
    // The 10 is not added: a stopped counter begins at its start score of 1, whatever amount is
    // passed.
    EXPECT_EQ(c->AddComboScore(10), 1);
    EXPECT_TRUE(c->isRunning);
    EXPECT_FLOAT_EQ(c->ComboTimer(), 2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"timer 2.000000", "running", "count 1"}));
    // Running: added within the bounds.
    EXPECT_EQ(c->AddComboScore(4), 5);
    // 5 + 40 is held at the maximum of 10, and the next call's 10 - 40 at the minimum of 0.
    // Reaching 0 this way is not checked as a stop.
    EXPECT_EQ(c->AddComboScore(40), 10);
    EXPECT_EQ(c->AddComboScore(-40), 0);
    EXPECT_FLOAT_EQ(c->ComboScore(), 0);
}

TEST_F(TimedComboCounterTest, StartTimerClampsTheTimeAndDoesNotAnnounceTheCount) {
    rec.events.clear();
    c->StartTimer(7);
    EXPECT_FLOAT_EQ(c->comboTimer, 3);
    EXPECT_EQ(c->comboScore, 1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"timer 3.000000", "running"}));
}

TEST_F(TimedComboCounterTest, AddTimeStartsOrExtendsWithinTheBounds) {
    c->AddTime(0.5f);  // stopped: starts with 2 + 0.5
    EXPECT_TRUE(c->isRunning);
    EXPECT_FLOAT_EQ(c->comboTimer, 2.5f);
    rec.events.clear();
    // 2.5 + 5 is held at the maximum of 3. The counter already runs, so the timer event comes
    // without a second "running".
    c->AddTime(5);
    EXPECT_FLOAT_EQ(c->comboTimer, 3);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"timer 3.000000"}));
}

TEST_F(TimedComboCounterTest, CountsDownEachFrameAndStopsAtZero) {
    c->StartTimer();
    // Raises the score from 1 to 4, so that the fall back to the minimum at the end is a visible
    // change.
    c->AddComboScore(3);
    h.Step(60);  // one second
    EXPECT_TRUE(c->isRunning);
    EXPECT_NEAR(c->comboTimer, 1.0f, 1e-4);
    rec.events.clear();
    // One frame more than the remaining second needs, so a small rounding remainder cannot leave
    // the counter running.
    h.Step(61);
    EXPECT_FALSE(c->isRunning);
    EXPECT_EQ(c->comboScore, 0);  // the combo minimum
    ASSERT_GE(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[rec.events.size() - 2], "count 0");
    EXPECT_EQ(rec.events.back(), "stopped");
    // Stopped: nothing more is raised.
    rec.events.clear();
    h.Step(10);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(TimedComboCounterTest, SettingsAndWiredCallsComeFromContent) {
    engine::SceneObject* o = h.Spawn(R"({ "name": "C", "components": [
        { "type": "TimedComboCounter", "timeSettings": { "min": 0, "max": 4, "start": 1.5 },
          "comboSettings": { "min": 1, "max": 9, "start": 2 } },
        { "type": "BooleanEventHandler",
          "onTrue": [ { "target": ".", "component": "TimedComboCounter", "call": "AddComboScore", "arg": 3 } ] } ] })");
    auto* counter = o->GetComponent<TimedComboCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FLOAT_EQ(counter->timeSettings.max, 4);
    EXPECT_FLOAT_EQ(counter->timeSettings.start, 1.5f);
    EXPECT_EQ(counter->comboSettings.start, 2);
    auto* handler = o->GetComponent<BooleanEventHandler>();
    ASSERT_NE(handler, nullptr);
    // The event passes 3 to AddComboScore each time. The first call finds the counter stopped and
    // gives the start score of 2; the second adds to it, 2 + 3 = 5.
    handler->Handle(true);  // starts the combo at its start value
    EXPECT_EQ(counter->comboScore, 2);
    EXPECT_FLOAT_EQ(counter->comboTimer, 1.5f);
    handler->Handle(true);
    EXPECT_EQ(counter->comboScore, 5);
}

}  // namespace
