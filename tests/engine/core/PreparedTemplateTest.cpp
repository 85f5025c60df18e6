/*
 * Builds the same template twice over, once with ContentLoader straight from its JSON file and
 * once through a TemplateRef, and demands that both give equal trees. Handles differ between
 * copies, so TreeDump first numbers all objects and components of a tree and then writes the tree
 * as JSON with those numbers in place of handles. The other tests check that references and wired
 * calls stay within their own copy, and that a template which cannot be built throws on each try
 * and adds nothing to the scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/JsonReflect.h"
#include "engine/content/TemplateRef.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using namespace enginetest;
using engine::testing::FrameHarness;
using nlohmann::json;

namespace {

// Everything content can set on a tree, with references written as the referred object's place in the
// tree ("#3") or "outside", so two copies compare equal exactly when they match field for field.
class TreeDump {
public:
    // Numbers the whole tree before anything is dumped, so a reference to something later in the
    // tree already has its number.
    explicit TreeDump(SceneObject& root) { Number(root); }
    json Dump(SceneObject& o) {
        const Transform& t = o.GetTransform();
        json out{{"name", o.GetName()},
                 {"active", o.ActiveSelf()},
                 {"layer", o.Layer()},
                 {"tag", o.Tag()},
                 {"pose",
                  {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z, t.LocalRotation().x,
                   t.LocalRotation().y, t.LocalRotation().z, t.LocalRotation().w, t.LocalScale().x}}};
        for (auto& c : o.Components()) {
            JsonWriter w;
            json fields = w.WriteObject(*c);
            Rename(fields);
            fields["type"] = c->GetType().Name();
            // The array comes into being with the first push, so an object without components has
            // no "components" key at all; the same goes for "children".
            out["components"].push_back(fields);
        }
        for (Transform* child : t.Children())
            out["children"].push_back(Dump(child->GetGameObject()));
        return out;
    }

private:
    // Goes through the object, its components, then its children depth first, so the numbers
    // depend on the tree's shape alone: a root with two components takes 0 to 2 and its first
    // child 3.
    void Number(SceneObject& o) {
        // The right side is evaluated before the key is inserted, so the size read is the count so
        // far and numbering starts at 0.
        ids[o.GetHandle().Packed()] = int(ids.size());
        for (auto& c : o.Components())
            ids[c->GetHandle().Packed()] = int(ids.size());
        for (Transform* child : o.GetTransform().Children())
            Number(child->GetGameObject());
    }
    void Rename(json& j) {
        // Only an object whose single key is "$id" counts as a reference; anything else is
        // searched further down.
        if (j.is_object() && j.size() == 1 && j.contains("$id")) {
            const auto it = ids.find(j["$id"].get<uint64_t>());
            j = it == ids.end() ? std::string("outside") : "#" + std::to_string(it->second);
            return;
        }
        if (j.is_structured())
            for (auto& v : j)
                Rename(v);
    }
    std::map<uint64_t, int> ids;
};

json DumpTree(SceneObject& root) {
    return TreeDump(root).Dump(root);
}

TEST(PreparedTemplateTest, ACopyFromTheRecordsMatchesACopyReadFromTheFileFieldForField) {
    for (const char* file : {"templates/rig.json", "templates/battery.json", "templates/turret.json"}) {
        FrameHarness h;
        TemplateRef<> ref;
        ref.SetPath(file);
        SceneObject* fromJson = ContentLoader::InstantiateTemplate(h.GetEngine(), file, nullptr);
        SceneObject* first = ref.Instantiate(Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
        SceneObject* second = ref.Instantiate();
        ASSERT_TRUE(fromJson && first && second) << file;
        // The position passed to Instantiate is the one intended difference, so it is set back to
        // zero before comparing. This relies on the template roots lying at the origin.
        first->GetTransform().SetPosition(Vector3(0.0f));
        EXPECT_EQ(DumpTree(*first), DumpTree(*fromJson)) << file;
        EXPECT_EQ(DumpTree(*second), DumpTree(*fromJson)) << file;
    }
}

TEST(PreparedTemplateTest, ReferencesInsideACopyPointIntoThatCopyAndItsWiredCallsReachIt) {
    FrameHarness h;
    TemplateRef<Fields> ref;
    ref.SetPath("templates/rig.json");
    Fields* a = ref.Instantiate();
    Fields* b = ref.Instantiate();
    ASSERT_TRUE(a && b);
    Fields* gunA = a->GetTransform().Find("Gun")->GetGameObject().GetComponent<Fields>();
    Fields* gunB = b->GetTransform().Find("Gun")->GetGameObject().GetComponent<Fields>();
    EXPECT_EQ(a->other.Get(), gunA);
    EXPECT_EQ(gunA->other.Get(), a);
    EXPECT_EQ(a->target.Get(), &a->GetTransform().Find("Gun/Tip")->GetGameObject());
    EXPECT_EQ(gunA->prefab.Original(), a->target.Get());
    EXPECT_EQ(a->prefab.Path(), "templates/turret.json");
    a->onPing.Invoke();
    a->onValue.Invoke(4);
    // The second copy is there to catch calls that go astray: gunB and b must stay untouched by
    // what a invokes.
    EXPECT_EQ(gunA->pings, 1);
    EXPECT_EQ(gunB->pings, 0);
    EXPECT_EQ(a->lastValue, 9);
    EXPECT_EQ(gunA->lastValue, 4);
    EXPECT_EQ(b->lastValue, 0);
    // Copies are independent of the records: changing one copy changes no later copy.
    a->waves[0].mines.push_back(5);
    EXPECT_EQ(ref.Instantiate()->waves[0].mines.size(), 2u);
}

TEST(PreparedTemplateTest, ABrokenTemplateFailsAsFromTheFileAndLeavesNothing) {
    FrameHarness h;
    TemplateRef<> ref;
    ref.SetPath("templates/loop.json");
    const size_t before = h.GetEngine().ActiveScene().ObjectCount();
    EXPECT_THROW(ref.Instantiate(), ContentError);
    EXPECT_THROW(ref.Instantiate(), ContentError) << "still failing, not cached half-made";
    EXPECT_EQ(h.GetEngine().ActiveScene().ObjectCount(), before);
}

}  // namespace
