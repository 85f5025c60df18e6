/*
 * Tests typed events along two routes: calls wired by name in scene text and listeners added in
 * code. A small component records each wired call as a line of text, so one comparison covers
 * values and order together. Other tests check handlers that pass values on, lazy registration
 * that happens once, and contact data that a listener keeps after the event has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/util/BooleanEventHandler.h"
#include "src/util/EventExtensions.h"
#include "src/util/PostionEventHandler.h"
#include "src/util/TypedEvents.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::testing::FrameHarness;

// A wiring target for the typed events.
class EventSink : public engine::Component {
    ENGINE_TYPE(EventSink, engine::Component)
public:
    // Calls are logged in the order they arrive, each with the method's type as a prefix.
    std::vector<std::string> got;
    IntEvent onInt;
    FloatEvent onFloat;
    StringEvent onString;
    BoolEvent onBool;
    ColorEvent onColor;
    void TakeInt(int v) { got.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { got.push_back("float " + std::to_string(v)); }
    void TakeString(std::string v) { got.push_back("string " + v); }
    void TakeBool(bool v) { got.push_back(v ? "bool true" : "bool false"); }
    void Ping() { got.push_back("ping"); }
    // The names given here are the ones the scene text uses for its event fields and "call"
    // entries, so renaming one means changing the text as well.
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("onInt", onInt);
        r.Field("onFloat", onFloat);
        r.Field("onString", onString);
        r.Field("onBool", onBool);
        r.Field("onColor", onColor);
        r.Method("TakeInt", &EventSink::TakeInt);
        r.Method("TakeFloat", &EventSink::TakeFloat);
        r.Method("TakeString", &EventSink::TakeString);
        r.Method("TakeBool", &EventSink::TakeBool);
        r.Method("Ping", &EventSink::Ping);
    }
};

}  // namespace

// The scene text asks for the component by this type name.
ENGINE_REGISTER_TYPE(EventSink)

namespace {

TEST(TypedEventsTest, WiredCallsReceiveTheEventsValue) {
    FrameHarness h;
    // "onString" is wired twice: without "arg" the call receives the event's value, with it the
    // fixed text. "onColor" goes to a method with no parameter, which shows that a wired call may
    // ignore the value.
    engine::SceneObject* o = h.Spawn(R"({ "name": "S", "components": [ { "type": "EventSink",
        "onInt": [ { "target": ".", "component": "EventSink", "call": "TakeInt" } ],
        "onFloat": [ { "target": ".", "component": "EventSink", "call": "TakeFloat" } ],
        "onString": [ { "target": ".", "component": "EventSink", "call": "TakeString" },
                      { "target": ".", "component": "EventSink", "call": "TakeString", "arg": "fixed" } ],
        "onBool": [ { "target": ".", "component": "EventSink", "call": "TakeBool" } ],
        "onColor": [ { "target": ".", "component": "EventSink", "call": "Ping" } ] } ] })");
    auto* s = o->GetComponent<EventSink>();
    ASSERT_NE(s, nullptr);
    engine::Color seen;
    // Ping drops the colour, so a listener added in code is what checks the value itself.
    s->onColor.AddListener([&](engine::Color c) { seen = c; });
    s->onInt.Invoke(4);
    s->onFloat.Invoke(0.5f);
    s->onString.Invoke("hi");
    s->onBool.Invoke(true);
    s->onColor.Invoke(engine::Color(1, 0, 0, 1));
    // Both string calls appear in their wired order, and std::to_string writes a float with six
    // decimals, hence 0.500000.
    EXPECT_EQ(s->got, (std::vector<std::string>{"int 4", "float 0.500000", "string hi", "string fixed",
                                                "bool true", "ping"}));
    EXPECT_FLOAT_EQ(seen.r, 1);
}

TEST(TypedEventsTest, EventHandlersPassOnTheirValues) {
    FrameHarness h;
    auto* b = h.Add<BooleanEventHandler>("B");
    std::vector<std::string> got;
    b->onTrue.AddListener([&] { got.push_back("true"); });
    b->onFalse.AddListener([&] { got.push_back("false"); });
    b->Handle(true);
    b->Handle(false);
    // Calling OnFalse() directly raises the same event as Handle(false), which is why "false" is
    // logged twice.
    b->OnFalse();
    EXPECT_EQ(got, (std::vector<std::string>{"true", "false", "false"}));

    auto* p = h.Add<PostionEventHandler>("P");
    p->offset = engine::Vector3(0, 1, 0);
    engine::Vector3 position;
    int amount = 0;
    std::vector<std::string> order;
    p->onPosition.AddListener([&](engine::Vector3 v) {
        position = v;
        order.push_back("position");
    });
    p->onInt.AddListener([&](int v) {
        amount = v;
        order.push_back("int");
    });
    // The handler adds its offset before passing the position on: y is 3 + 1 = 4 and z stays 4.
    // The position event fires ahead of the integer one, which the order list checks.
    p->SetPosition(ScorePosition{engine::Vector3(2, 3, 4), 25});
    EXPECT_FLOAT_EQ(position.y, 4);
    EXPECT_FLOAT_EQ(position.z, 4);
    EXPECT_EQ(amount, 25);
    EXPECT_EQ(order, (std::vector<std::string>{"position", "int"}));
}

TEST(TypedEventsTest, LazyListenerIsRegisteredExactlyOnce) {
    IntEvent e;
    engine::ListenerId id = 0;
    int calls = 0;
    auto listener = [&](int) { ++calls; };
    // The caller holds the id, starting at 0, and passes the same variable both times. That is how
    // the second call finds the listener already registered and adds nothing.
    EventExtensions::AddLazyListener(e, id, listener);
    EventExtensions::AddLazyListener(e, id, listener);
    e.Invoke(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.listeners.Count(), 1u);
    engine::Event<> plain;
    engine::ListenerId pid = 0;
    EventExtensions::AddLazyListener(plain, pid, [&] { ++calls; });
    EventExtensions::AddLazyListener(plain, pid, [&] { ++calls; });
    // The counter is shared with the first half and already stands at 1, so a total of 2 means
    // this listener ran once.
    plain.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(TypedEventsTest, ContactEventsHandListenersACopyThatOutlivesTheCall) {
    CollisionEvent onHit;
    engine::Collision kept;
    // The listener takes the collision by value, so it can move its own copy into kept without
    // touching the sender's object.
    onHit.AddListener([&](engine::Collision c) { kept = std::move(c); });
    {
        // The inner scope destroys the original before the checks run, so kept must own its
        // contact list rather than refer to this one.
        engine::Collision during;
        during.contacts.push_back({engine::Vector3(1, 2, 3), engine::Vector3(0, 1, 0), -0.5f});
        during.relativeVelocity = engine::Vector3(4, 0, 0);
        onHit.Invoke(during);
    }
    ASSERT_EQ(kept.ContactCount(), 1);
    EXPECT_FLOAT_EQ(kept.GetContact(0).point.y, 2);
    EXPECT_FLOAT_EQ(kept.GetContact(0).separation, -0.5f);
    EXPECT_FLOAT_EQ(kept.relativeVelocity.x, 4);
}

}  // namespace
