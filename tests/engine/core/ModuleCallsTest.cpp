// Modules hear of every enable, disable and destroy of the kinds they take, however many modules there are
// and whichever kinds the others leave alone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;

namespace {

struct Heard {
    int enabled = 0, disabled = 0, objectsDestroyed = 0, componentsDestroyed = 0;
};

// Takes the enable calls and object destroys only.
class EnableListener final : public EngineModule {
public:
    explicit EnableListener(Heard& heard) : heard(heard) {}
    void OnComponentEnabled(Component&, bool enabled) override {
        ++(enabled ? heard.enabled : heard.disabled);
    }
    void OnObjectDestroyed(SceneObject&) override { ++heard.objectsDestroyed; }

private:
    Heard& heard;
};

// Takes the component destroys only.
class DestroyListener final : public EngineModule {
public:
    explicit DestroyListener(Heard& heard) : heard(heard) {}
    void OnComponentDestroyed(Component&) override { ++heard.componentsDestroyed; }

private:
    Heard& heard;
};

// Takes nothing.
class Deaf final : public EngineModule {};

TEST(ModuleCallsTest, EachModuleHearsEveryCallOfTheKindsItTakes) {
    FrameHarness h;
    Heard a, b;
    Engine& engine = h.GetEngine();
    engine.AddModule(std::make_unique<Deaf>());
    engine.AddModule(std::make_unique<EnableListener>(a));
    engine.AddModule(std::make_unique<DestroyListener>(b));
    engine.AddModule(std::make_unique<Deaf>());

    SceneObject* o = engine.CreateObject("A");
    auto* r1 = o->AddComponent<Recorder>();
    o->AddComponent<Recorder>();
    EXPECT_EQ(a.enabled, 2);
    for (int k = 0; k < 3; ++k) {
        o->SetActive(false);
        o->SetActive(true);
    }
    r1->SetEnabled(false);
    EXPECT_EQ(a.enabled, 2 + 3 * 2);
    EXPECT_EQ(a.disabled, 3 * 2 + 1);

    SceneObject* child = engine.CreateObject("B", &o->GetTransform());
    child->AddComponent<Recorder>();
    engine.DestroyImmediate(o);
    EXPECT_EQ(a.disabled, 3 * 2 + 1 + 2);  // the enabled one of A and B's
    EXPECT_EQ(a.objectsDestroyed, 2);
    EXPECT_EQ(b.componentsDestroyed, 3);
    EXPECT_EQ(b.enabled + b.disabled + b.objectsDestroyed, 0);
    EXPECT_EQ(a.componentsDestroyed, 0);
}

}  // namespace
