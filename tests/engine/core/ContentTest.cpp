/*
 * Loads scenes, templates and data assets from JSON, then checks the objects that come out or the
 * error that bad content raises. Most tests give inline JSON to a FrameHarness, look objects up by
 * path through its engine and read the values back from their Fields components. Wired events are
 * tested by invoking them and reading what the target component recorded. Bad content has to end
 * in a ContentError that names the file and the problem, and a failed load must leave no objects
 * behind.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/DataAsset.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;

namespace enginetest {
// Holds a reference to its own type, so two assets can point at each other. enabledCalls is left
// out of Reflect because it is a counter for the test to read and not content.
class TestSettings : public DataAsset {
    ENGINE_TYPE(TestSettings, DataAsset)
public:
    float volume = 1;
    Ref<TestSettings> next;
    int enabledCalls = 0;
    void Reflect(Reflector& r) override {
        r.Field("volume", volume);
        r.Field("next", next);
    }
    void OnEnable() override { ++enabledCalls; }
};
ENGINE_REGISTER_TYPE(TestSettings)
}  // namespace enginetest

namespace {

TEST(ContentTest, ReadsEveryKindOfFieldAndResolvesReferences) {
    FrameHarness h;
    h.LoadSceneText(R"({ "objects": [
        { "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "components": [ { "type": "Fields", "number": 5, "speed": 0.5, "flag": true, "text": "hi",
                            "offset": { "y": 4 }, "tint": "#ff000080", "mode": 1,
                            "waves": [ { "count": 3, "mines": [0, 2] }, { "delay": 2 } ],
                            "other": "B", "target": "B/Child", "prefab": "templates/turret.json" } ] },
        { "name": "B", "components": [ { "type": "Fields" } ],
          "children": [ { "name": "Child" } ] }
    ] })");
    SceneObject* a = h.GetEngine().Find("A");
    ASSERT_NE(a, nullptr);
    auto* f = a->GetComponent<Fields>();
    EXPECT_EQ(f->number, 5);
    EXPECT_FLOAT_EQ(f->speed, 0.5f);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->text, "hi");
    // The JSON object names only y, and x and z come out as 0.
    EXPECT_EQ(f->offset, Vector3(0, 4, 0));
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-6f);
    // The enum is written as its number in the JSON, here 1.
    EXPECT_EQ(f->mode, Mode::Chase);
    ASSERT_EQ(f->waves.size(), 2u);
    EXPECT_EQ(f->waves[0].mines, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(f->waves[1].delay, 2.0f);  // untouched fields keep their defaults
    EXPECT_EQ(f->waves[1].count, 0);
    // The path names an object, but the field refers to a component, so it resolves to the Fields
    // on B. B stands after A in the document, so a reference may point forward to an object that
    // is listed later.
    EXPECT_EQ(f->other.Get(), h.GetEngine().Find("B")->GetComponent<Fields>());
    EXPECT_EQ(f->target.Get(), h.GetEngine().Find("B/Child"));
    // A turn of 90 degrees about y swings the forward axis from +z to +x.
    EXPECT_NEAR(a->GetTransform().Forward().x, 1.0f, 1e-5f);
    // The prefab field was filled from a template path. Instantiating it returns the component of
    // the new copy, from which the copy's object can be reached.
    Fields* copy = f->prefab.Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGameObject().GetName(), "Turret");
}

TEST(ContentTest, NestedTemplatesWithOverridesAndLocalReferences) {
    FrameHarness h;
    SceneObject* battery =
        ContentLoader::InstantiateTemplate(h.GetEngine(), "templates/battery.json", nullptr);
    Transform* left = battery->GetTransform().Find("Left");
    ASSERT_NE(left, nullptr);
    auto* turret = left->GetGameObject().GetComponent<Fields>();
    EXPECT_EQ(turret->number, 2);
    Transform* barrel = left->Find("Barrel");
    // Find searches below the transform it is called on, so this is the barrel of Left and not one
    // that belongs to another turret.
    EXPECT_EQ(barrel->GetGameObject().GetComponent<Fields>()->text, "left barrel");
    // References inside the template point at this instance's own objects.
    EXPECT_EQ(turret->target.Get(), &barrel->GetGameObject());
    EXPECT_EQ(barrel->Position(), Vector3(-2, 1, 0));
}

TEST(ContentTest, AnEntryPlacedUnderAParentResolvesItsOwnPaths) {
    FrameHarness h;
    SceneObject* holder = h.GetEngine().CreateObject("Holder");
    const auto entry = nlohmann::json::parse(R"({
        "name": "Row",
        "components": [ { "type": "Fields", "target": "Label" } ],
        "children": [ { "name": "Label" } ]
    })");
    // The entry's target is the path "Label", which starts at Row itself even though Row is placed
    // under Holder. Scene documents in these tests spell such paths from the top object instead,
    // as in "Root/Kid".
    SceneObject* row =
        ContentLoader::InstantiateEntry(h.GetEngine(), entry, "row entry", &holder->GetTransform());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetTransform().Parent(), &holder->GetTransform());
    Transform* label = row->GetTransform().Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(row->GetComponent<Fields>()->target.Get(), &label->GetGameObject());
}

TEST(ContentTest, CloneRemapsInternalReferencesAndKeepsExternalOnes) {
    FrameHarness h;
    h.LoadSceneText(R"({ "objects": [
        { "name": "Outside", "components": [ { "type": "Fields" } ] },
        { "name": "Root", "components": [ { "type": "Fields", "other": "Root/Kid", "target": "Outside", "number": 9,
                                            "onPing": [ { "target": "Root/Kid", "component": "Fields", "call": "Ping" } ] } ],
          "children": [ { "name": "Kid", "components": [ { "type": "Fields" } ] } ] }
    ] })");
    SceneObject* root = h.GetEngine().Find("Root");
    // The clone keeps the name Root, so two objects now share it. The test therefore reaches the
    // clone through the returned pointer and not by a search for the name.
    SceneObject* copy = Instantiate(*root, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(copy->GetName(), "Root");
    auto* f = copy->GetComponent<Fields>();
    EXPECT_EQ(f->number, 9);
    Fields* kid = copy->GetTransform().Find("Kid")->GetGameObject().GetComponent<Fields>();
    EXPECT_EQ(f->other.Get(), kid);
    // Outside is not part of the cloned subtree, so the clone goes on pointing at the same object
    // as the original.
    EXPECT_EQ(f->target.Get(), h.GetEngine().Find("Outside"));
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(5, 0, 0));
    // Wired calls are remapped like reference fields. Invoking the clone's event pings the cloned
    // Kid once and leaves the count of the original Kid at 0.
    f->onPing.Invoke();
    EXPECT_EQ(kid->pings, 1);
    EXPECT_EQ(root->GetTransform().Find("Kid")->GetGameObject().GetComponent<Fields>()->pings, 0);
}

TEST(ContentTest, WiredCallsPassConstantsOrTheEventArgument) {
    FrameHarness h;
    h.LoadSceneText(R"({ "objects": [
        { "name": "Source", "components": [ { "type": "Fields",
            "onValue": [ { "target": "Sink", "component": "Fields", "call": "SetValue" } ],
            "onPing": [ { "target": "Sink", "component": "Fields", "call": "SetValue", "arg": 42 } ] } ] },
        { "name": "Sink", "components": [ { "type": "Fields" } ] }
    ] })");
    auto* src = h.GetEngine().Find("Source")->GetComponent<Fields>();
    auto* sink = h.GetEngine().Find("Sink")->GetComponent<Fields>();
    // The onValue wiring has no "arg", so SetValue receives the 7 given to Invoke. The onPing
    // wiring has its own constant, so the next Invoke needs no argument and delivers 42.
    src->onValue.Invoke(7);
    EXPECT_EQ(sink->lastValue, 7);
    src->onPing.Invoke();
    EXPECT_EQ(sink->lastValue, 42);
}

TEST(ContentTest, AWiredCallThatFailsIsLoggedAndTheOtherCallsStillRun) {
    FrameHarness h;
    h.LoadSceneText(R"({ "objects": [
        { "name": "Button", "components": [ { "type": "Fields", "onPing": [
            { "target": "Sink", "component": "Fields", "call": "Break" },
            { "target": "Sink", "component": "Fields", "call": "Ping" } ] } ] },
        { "name": "Sink", "components": [ { "type": "Fields" } ] }
    ] })");
    engine::testing::LogCapture log;
    auto* button = h.GetEngine().Find("Button")->GetComponent<Fields>();
    // The failure of Break has to be caught inside Invoke, call by call. If it came out of Invoke,
    // or ended the loop, the Ping wired after it would not be counted.
    EXPECT_NO_THROW(button->onPing.Invoke());
    EXPECT_EQ(h.GetEngine().Find("Sink")->GetComponent<Fields>()->pings, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Fields.Break failed: templates/broken.json"));
}

TEST(ContentTest, EveryWiredCallRunsEvenWhenAnEarlierOneRewiresTheEvent) {
    // Few calls and more calls than the event keeps in place while it runs them.
    for (const int pings : {1, 6}) {
        FrameHarness h;
        // Unwire stands first, so the event loses its calls while it is still running them. With
        // one or six pings behind it, the event holds two or seven calls in all, and those pings
        // must still run in the same Invoke.
        std::string calls = R"({ "target": "Button", "component": "Fields", "call": "Unwire" })";
        for (int k = 0; k < pings; ++k)
            calls += R"(, { "target": "Sink", "component": "Fields", "call": "Ping" })";
        h.LoadSceneText(
            R"({ "objects": [ { "name": "Button", "components": [ { "type": "Fields", "onPing": [ )" + calls +
            R"( ] } ] }, { "name": "Sink", "components": [ { "type": "Fields" } ] } ] })");
        auto* button = h.GetEngine().Find("Button")->GetComponent<Fields>();
        auto* sink = h.GetEngine().Find("Sink")->GetComponent<Fields>();
        button->onPing.Invoke();
        EXPECT_EQ(sink->pings, pings);
        EXPECT_TRUE(button->onPing.Calls().empty());
        // The list is empty by now, so this second Invoke must leave the count as it was.
        button->onPing.Invoke();
        EXPECT_EQ(sink->pings, pings) << "unwired calls run no more";
    }
}

TEST(ContentTest, DataAssetsLoadOnceAndMayReferToEachOther) {
    FrameHarness h;
    auto* s = h.GetEngine().Assets().Load<TestSettings>("data/settings.json");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    ASSERT_TRUE(s->next);
    // The two assets form a ring. Following next twice must lead back to the very same object,
    // which means the load of the second file has to hand out the first asset and not read its
    // file again.
    EXPECT_EQ(s->next->next.Get(), s);
    // This load names no type and still returns the same object. The count of 1 checked next shows
    // that neither the ring nor the repeated load enabled the asset a second time.
    EXPECT_EQ(h.GetEngine().Assets().Load("data/settings.json"), s);
    EXPECT_EQ(s->enabledCalls, 1);
}

// One bad document with the pieces of text its error message must contain. Errors in the inline
// text are reported under <test>; TemplateCycle sets another file name because its error arises
// inside the template it loads.
struct BrokenCase {
    const char* name;
    const char* json;
    const char* expectedPath;
    const char* expectedProblem;
    const char* expectedFile = "<test>";
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, FailsCleanlyNamingFilePathAndField) {
    FrameHarness h;
    // Counted in the active scene alone, whereas the sum at the end covers all loaded scenes.
    // Objects left in some other loaded scene would therefore show up as well.
    size_t before = h.GetEngine().ActiveScene().ObjectCount();
    try {
        h.LoadSceneText(GetParam().json);
        // FAIL records the failure and returns from the test body, so the catch block and the
        // object count below are skipped when no error was thrown.
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find(GetParam().expectedFile), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().expectedPath), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().expectedProblem), std::string::npos) << msg;
    }
    // Nothing half-built is left behind.
    size_t objects = 0;
    for (Scene* s : h.GetEngine().LoadedScenes())
        objects += s->ObjectCount();
    EXPECT_EQ(objects, before);
}

// Indices in the paths count from 0, so waves[1].cnt is in the second wave. The number rows sit
// beyond a field's limits: 5e9 is whole but above 2147483647, and 1e39 is above the largest float,
// about 3.4e38. The layer 4294967299 is 2^32 + 3 and would turn into 3 if cut to 32 bits, so its
// range must be checked before it is narrowed. 1e400 does not even fit a double, so the JSON
// parser refuses the text before any field is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Fields","numbr":1}]}]})",
                   "objects[0].components[0] (Fields).numbr", "unknown field 'numbr'"},
        BrokenCase{"WrongKind", R"({"objects":[{"components":[{"type":"Fields","speed":"fast"}]}]})",
                   "objects[0].components[0] (Fields).speed", "expected a number"},
        BrokenCase{"UnknownType", R"({"objects":[{},{"components":[{"type":"Nope"}]}]})",
                   "objects[1].components[0].type", "unknown component type 'Nope'"},
        BrokenCase{"MissingReference", R"({"objects":[{"components":[{"type":"Fields","other":"Ghost"}]}]})",
                   "(Fields).other", "no object at 'Ghost'"},
        BrokenCase{"NestedStructField",
                   R"({"objects":[{"components":[{"type":"Fields","waves":[{},{"cnt":1}]}]}]})",
                   "(Fields).waves[1].cnt", "unknown field"},
        BrokenCase{
            "MisspeltMethod",
            R"({"objects":[{"name":"A","components":[{"type":"Fields","onPing":[{"target":"A","component":"Fields","call":"Pong"}]}]}]})",
            "(Fields).onPing[0]", "no wireable method 'Pong'"},
        BrokenCase{"MissingTemplate", R"({"objects":[{"template":"templates/none.json"}]})",
                   "objects[0].template", "cannot use 'templates/none.json'"},
        BrokenCase{"TemplateCycle", R"({"objects":[{"template":"templates/loop.json"}]})", "template",
                   "too deeply", "templates/loop.json"},
        BrokenCase{"PathEscape", R"({"objects":[{"template":"../secret.json"}]})", "template",
                   "may not leave the assets folder"},
        BrokenCase{"WholeNumberBeyond32Bits",
                   R"({"objects":[{"components":[{"type":"Fields","number":5e9}]}]})", "(Fields).number",
                   "out of range for a 32-bit integer field"},
        BrokenCase{"IntegerBeyond32Bits",
                   R"({"objects":[{"components":[{"type":"Fields","number":-3000000000}]}]})",
                   "(Fields).number", "out of range for a 32-bit integer field"},
        BrokenCase{"FloatBeyond64BitsInAnIntegerField",
                   R"({"objects":[{"components":[{"type":"Fields","number":1e30}]}]})", "(Fields).number",
                   "out of range"},
        BrokenCase{"FractionInAnIntegerField",
                   R"({"objects":[{"components":[{"type":"Fields","number":1.5}]}]})", "(Fields).number",
                   "expected a whole number"},
        BrokenCase{"BeyondTheFloatRange", R"({"objects":[{"components":[{"type":"Fields","speed":1e39}]}]})",
                   "(Fields).speed", "out of range for a float field"},
        BrokenCase{"VectorBeyondTheFloatRange",
                   R"({"objects":[{"components":[{"type":"Fields","offset":[0,-1e300,0]}]}]})",
                   "(Fields).offset", "out of range for a float field"},
        BrokenCase{"PositionBeyondTheFloatRange", R"({"objects":[{"position":{"x":1e39}}]})",
                   "objects[0].position", "out of range for a float field"},
        BrokenCase{"LayerThatWrapsToAValidOne", R"({"objects":[{"layer":4294967299}]})", "objects[0].layer",
                   "unknown layer"},
        BrokenCase{"ReferenceIdThatIsNotANumber",
                   R"({"objects":[{"components":[{"type":"Fields","other":{"$id":"seven"}}]}]})",
                   "(Fields).other", "must be an object id"},
        BrokenCase{"ReferenceIdThatIsAFloat",
                   R"({"objects":[{"components":[{"type":"Fields","other":{"$id":1e300}}]}]})",
                   "(Fields).other", "must be an object id"},
        BrokenCase{
            "WiredArgumentBeyond32Bits",
            R"({"objects":[{"name":"A","components":[{"type":"Fields","onPing":[{"target":"A","component":"Fields","call":"SetValue","arg":5000000000}]}]}]})",
            "(Fields).onPing[0]", "out of range for a 32-bit integer field"},
        BrokenCase{"NumberBeyondADouble", R"({"objects":[{"components":[{"type":"Fields","speed":1e400}]}]})",
                   "", "invalid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentTest, InvalidJsonNamesTheFile) {
    try {
        // The array is never closed, so the parser stops at the brace. The second argument is the
        // name under which errors are reported; the text itself comes from memory.
        AssetDatabase::ParseText("{ \"objects\": [ }", "scenes/x.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/x.json: invalid JSON"), std::string::npos) << e.what();
    }
}

TEST(ContentTest, NumbersAtTheEdgesOfTheirFieldTypesStillLoad) {
    FrameHarness h;
    // The numbers for A and B are the lowest and highest 32-bit integers, and 3.4e38 is just under
    // the float limit. B writes its number with an exponent, which an integer field has to accept
    // as long as the value is whole.
    h.LoadSceneText(R"({ "objects": [ { "name": "A", "components": [
        { "type": "Fields", "number": -2147483648, "speed": 3.4e38, "offset": [2147483647, 0, -1e-30] } ] },
        { "name": "B", "components": [ { "type": "Fields", "number": 2.147483647e9 } ] } ] })");
    auto* a = h.GetEngine().Find("A")->GetComponent<Fields>();
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal with a
    // minus sign would have a wider type.
    EXPECT_EQ(a->number, -2147483647 - 1);
    EXPECT_FLOAT_EQ(a->speed, 3.4e38f);
    EXPECT_EQ(h.GetEngine().Find("B")->GetComponent<Fields>()->number, 2147483647);
}

TEST(ContentTest, ContentNestedFarDeeperThanAnySceneFailsCleanly) {
    // Children a few thousand levels deep, as a document and as an already parsed tree.
    std::string deep = R"({"objects":[)";
    // Each level adds an object and an array, so the text nests about 6000 deep, far above the
    // limit of 256.
    const int levels = 3000;
    for (int i = 0; i < levels; ++i)
        deep += R"({"children":[)";
    for (int i = 0; i < levels; ++i)
        deep += "]}";
    deep += "]}";
    FrameHarness h;
    try {
        h.LoadSceneText(deep);
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("nested more than 256 levels"), std::string::npos) << e.what();
    }
    // Built in memory, so the text parser and its depth check are not involved and the loader has
    // to find the excess itself. Each pass wraps the tree so far as the only child of a new
    // object, and 300 passes go just past the limit of 256.
    nlohmann::json tree = nlohmann::json::object();
    for (int i = 0; i < 300; ++i)
        tree = nlohmann::json{{"children", nlohmann::json::array({std::move(tree)})}};
    nlohmann::json doc{{"objects", nlohmann::json::array({std::move(tree)})}};
    Scene& scene = h.GetEngine().CreateScene("deep");
    try {
        ContentLoader::LoadScene(h.GetEngine(), scene, doc, "deep.json");
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        // The wording differs from the text case, "nest" here and "nested" there, so each
        // assertion matches the message of its own check.
        EXPECT_NE(std::string(e.what()).find("nest more than 256 levels"), std::string::npos) << e.what();
    }
    // LoadScene fills a scene that the caller made beforehand, so the scene is still there after
    // the error and must be empty.
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // Arrays nested in a field's value are refused the same way.
    EXPECT_THROW(AssetDatabase::ParseText(std::string(100000, '['), "x.json"), ContentError);
}

}  // namespace
