/*
 * Spawns small scenes from JSON and checks the render list gathered from them: camera, light,
 * meshes with their materials, lines and particles. Most tests call CollectRenderList directly and
 * read the list; the last one goes through the engine's render module, which hands the list to a
 * sink on each step. The tests share one material file on disk, written once for the suite, while
 * each test gets its own harness and so its own scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SceneRenderList.h"
#include "engine/ui/Screen.h"
#include "tests/support/FrameHarness.h"

namespace engine {
namespace {

using testing::FrameHarness;

// Content for these tests lives in a scratch assets folder: one material file.
class SceneRenderListTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time from
    // deleting each other's files.
    static void SetUpTestSuite() {
        root = std::filesystem::temp_directory_path() / ("ps_render_assets_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "materials");
        std::ofstream(root / "materials" / "red.json")
            << R"({ "type": "Material", "color": "#ff0000", "emission": [0.1, 0.2, 0.3, 1],
                    "texture": "noise", "textureScale": [2, 3], "flatShading": true })";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root); }
    void SetUp() override {
        // The screen size is global state, so it is set before the harness is built and reset in
        // TearDown only after the harness is gone; a size left behind would leak into later tests.
        ui::Screen::SetSize(360, 640);
        h = std::make_unique<FrameHarness>(root.string());
    }
    void TearDown() override {
        h.reset();
        ui::Screen::Reset();
    }
    SceneObject* Spawn(std::string_view json) { return h->Spawn(json); }

    static std::filesystem::path root;
    std::unique_ptr<FrameHarness> h;
};
std::filesystem::path SceneRenderListTest::root;

// A cullingMask of 1 has only bit 0 set, so this camera draws layer 0 and skips objects on other
// layers, such as one on layer 3.
constexpr const char* CAMERA = R"({ "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "backgroundColor": "#102030", "cullingMask": 1 } ] })";

TEST_F(SceneRenderListTest, CollectsTheCameraLightAndMeshRenderersWithTheirMaterials) {
    Spawn(CAMERA);
    Spawn(R"({ "name": "Sun", "rotation": [90, 0, 0],
               "components": [ { "type": "Light", "color": "#ffffff", "intensity": 2, "ambientColor": "#336699" } ] })");
    SceneObject* ball = Spawn(R"({ "name": "Ball", "position": [1, 2, 3], "scale": [2, 2, 2],
        "components": [ { "type": "MeshRenderer", "mesh": 0, "material": "materials/red.json" } ] })");
    Spawn(R"({ "name": "Plain", "components": [ { "type": "MeshRenderer", "mesh": 5 } ] })");
    Spawn(R"({ "name": "Hidden", "active": false, "components": [ { "type": "MeshRenderer" } ] })");
    Spawn(R"({ "name": "OtherLayer", "layer": 3, "components": [ { "type": "MeshRenderer" } ] })");

    RenderList list;
    list.ui.push_back(UiImage{});  // the UI part is left alone
    const Camera* camera = CollectRenderList(list);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(list.ui.size(), 1u);
    EXPECT_EQ(list.camera.clearColor, glm::vec4(Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1).ToVector4()));
    EXPECT_EQ(list.camera.view, camera->WorldToCameraMatrix());

    // A light turned 90 degrees about x shines straight down.
    EXPECT_NEAR(list.light.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(list.light.intensity, 2.0f);
    // The blue part of #336699 is 0x99, or 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(list.light.ambient.b, 0.6f, 1e-6f);

    ASSERT_EQ(list.meshes.size(), 2u);  // not the inactive one, not the one on an undrawn layer
    // The checks by index rely on the renderers arriving in spawn order: the ball first, then the
    // plain quad.
    const MeshInstance& m = list.meshes[0];
    EXPECT_EQ(m.mesh, PrimitiveType::Sphere);
    EXPECT_EQ(m.world, ball->GetTransform().LocalToWorldMatrix());
    EXPECT_EQ(m.material.color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(m.material.emission.z, 0.3f, 1e-6f);
    EXPECT_EQ(m.material.texture, "noise");
    EXPECT_EQ(m.material.textureScale, glm::vec2(2, 3));
    EXPECT_TRUE(m.material.flatShading);
    // Scene files store the mesh as a number, 0 for Sphere and 5 for Quad here, so renumbering
    // PrimitiveType would change what existing content shows.
    EXPECT_EQ(list.meshes[1].mesh, PrimitiveType::Quad);
    EXPECT_EQ(list.meshes[1].material.color, glm::vec4(1));  // no material: white
}

TEST_F(SceneRenderListTest, AMaterialInstanceChangesOneRendererOnly) {
    Spawn(CAMERA);
    const char* entry = R"({ "name": "Ball", "components": [ { "type": "MeshRenderer", "material": "materials/red.json" } ] })";
    MeshRenderer* a = Spawn(entry)->GetComponent<MeshRenderer>();
    MeshRenderer* b = Spawn(entry)->GetComponent<MeshRenderer>();
    // Both renderers name the same file and hold the same material object, so a change made
    // through sharedMaterial would show on both.
    ASSERT_EQ(a->sharedMaterial.Get(), b->sharedMaterial.Get());
    // The first GetMaterial call gives this renderer its own copy of the shared material, and the
    // next call returns that same copy: the list below has both the green and the offset.
    a->GetMaterial().color = Color::Green();
    a->GetMaterial().textureOffset = Vector2(0.5f, 0);
    EXPECT_TRUE(a->HasMaterialInstance());
    EXPECT_EQ(a->GetMaterial().texture, "noise");  // copied from the shared one
    EXPECT_EQ(b->sharedMaterial->color, Color::Red());

    RenderList list;
    CollectRenderList(list);
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].material.color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(list.meshes[0].material.textureOffset, glm::vec2(0.5f, 0));
    EXPECT_EQ(list.meshes[1].material.color, glm::vec4(1, 0, 0, 1));
    a->ResetMaterial();
    // Collecting into the same list again replaces the old entries; if it appended, index 0 would
    // still hold the green instance.
    CollectRenderList(list);
    EXPECT_EQ(list.meshes[0].material.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(SceneRenderListTest, LinesAndParticlesGoInWorldSpace) {
    Spawn(CAMERA);
    // With useWorldSpace off, the points are relative to the object and must be moved by its
    // position: (0, 2, 0) on an object at x = 5 becomes (5, 2, 0).
    Spawn(R"({ "name": "Laser", "position": [5, 0, 0], "components": [ { "type": "LineRenderer",
        "points": [[0, 0, 0], [0, 2, 0]], "useWorldSpace": false, "startWidth": 0.5, "endWidth": 0.1,
        "startColor": "#ff0000", "endColor": "#0000ff" } ] })");
    // With playOnAwake off, the only particles are the three from Emit, and zero speed keeps them
    // where they were emitted. Equal min and max values take the randomness out of speed and size,
    // so exact values can be checked.
    SceneObject* sparks = Spawn(R"({ "name": "Sparks", "position": [0, 3, 0], "components": [ { "type": "ParticleSystem",
        "playOnAwake": false, "startSpeed": { "min": 0, "max": 0 }, "shape": 3, "additive": true, "sprite": "star",
        "startSize": { "min": 0.4, "max": 0.4 } } ] })");
    sparks->GetComponent<ParticleSystem>()->Emit(3);

    RenderList list;
    CollectRenderList(list);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].points, (std::vector<glm::vec3>{{5, 0, 0}, {5, 2, 0}}));
    EXPECT_EQ(list.lines[0].widths, (std::vector<float>{0.5f, 0.1f}));
    EXPECT_EQ(list.lines[0].colors[1], glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(list.particles.size(), 1u);
    const ParticleBatch& batch = list.particles[0];
    EXPECT_EQ(batch.sprite, "star");
    EXPECT_EQ(batch.blend, BlendMode::Additive);
    ASSERT_EQ(batch.quads.size(), 3u);
    for (const ParticleQuad& q : batch.quads) {
        EXPECT_NEAR(q.position.y, 3.0f, 1e-4f);  // emitted from a point at the object, in its space
        EXPECT_FLOAT_EQ(q.size, 0.4f);
    }
}

// A null camera is a normal result, not a failure: the list still carries an opaque black clear
// colour, and the ball is left out because there is no view to draw it from.
TEST_F(SceneRenderListTest, WithoutACameraNothingIsDrawnButTheClear) {
    Spawn(R"({ "name": "Ball", "components": [ { "type": "MeshRenderer" } ] })");
    RenderList list;
    EXPECT_EQ(CollectRenderList(list), nullptr);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_EQ(list.camera.clearColor, glm::vec4(0, 0, 0, 1));
}

TEST_F(SceneRenderListTest, TheRenderPhaseHandsTheListToTheSinkWithTheUi) {
    Spawn(CAMERA);
    Spawn(R"({ "name": "Box", "components": [ { "type": "MeshRenderer" } ] })");
    RenderModule* module = h->GetEngine().GetModule<RenderModule>();
    ASSERT_NE(module, nullptr);
    // Stepping before a sink is set shows that the module skips the collecting altogether; the box
    // is already in the scene, so an empty list can't come from an empty scene.
    h->Step();  // no sink: nothing is collected
    EXPECT_TRUE(module->LastList().meshes.empty());

    int frames = 0;
    size_t meshes = 0, uiItems = 0;
    // The sink runs once per step, so Step(2) must raise frames to 2; the sizes are overwritten on
    // each call and show the last frame only.
    module->SetSink([&](const RenderList& l) {
        ++frames;
        meshes = l.meshes.size();
        uiItems = l.ui.size();
    });
    module->SetUiSource([](std::vector<UiItem>& ui) { ui.push_back(UiText{}); });
    h->Step(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(meshes, 1u);
    EXPECT_EQ(uiItems, 1u);  // cleared and refilled each frame, not piling up
}

}  // namespace
}  // namespace engine
