#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderList.h"
#include "tests/support/FrameHarness.h"

using namespace engine;
using engine::testing::FrameHarness;

namespace {

// The lists the frame reads instead of scanning every component must say what a full scan says, through
// every way a member comes and goes.
TEST(EnabledRegistryTest, CamerasFollowEnableDeactivateAndDestroyInCreationOrder) {
    FrameHarness h;
    auto* a = h.Add<Camera>("A");
    auto* b = h.Add<Camera>("B");
    auto* c = h.Add<Camera>("C");
    const auto matchesScan = [&] { EXPECT_EQ(Camera::AllCameras(), FindObjectsOfType<Camera>()); };
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{a, b, c}));
    EXPECT_EQ(Camera::Main(), a) << "without a tag the first one";

    c->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), c);
    c->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), a);
    matchesScan();

    // Coming back takes its old place, not the end.
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b}));
    a->GetGameObject().SetActive(true);
    c->SetEnabled(true);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{a, b, c}));
    matchesScan();

    // Destroying: gone from the moment it is asked, not only at the end of the frame.
    Destroy(&c->GetGameObject());
    EXPECT_EQ(Camera::Main(), a);
    matchesScan();
    h.Step();
    DestroyImmediate(&a->GetGameObject());
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b}));
    matchesScan();

    // A camera under an inactive parent is not listed until the parent is active.
    SceneObject* parent = h.Create("Parent");
    parent->SetActive(false);
    SceneObject* child = h.Create("Child", &parent->GetTransform());
    auto* d = child->AddComponent<Camera>();
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b}));
    parent->SetActive(true);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, d}));
    matchesScan();
}

TEST(EnabledRegistryTest, EachEngineSeesOnlyItsOwnMembers) {
    std::vector<MeshRenderer*> first;
    {
        FrameHarness h;
        h.Add<Camera>("Cam");
        first.push_back(h.Add<MeshRenderer>("R"));
        RenderList list;
        CollectRenderList(list, nullptr);
        EXPECT_EQ(list.meshes.size(), 1u);
    }
    FrameHarness h;
    EXPECT_EQ(Camera::Main(), nullptr);
    h.Add<Camera>("Cam");
    auto* r = h.Add<MeshRenderer>("R");
    h.Add<MeshRenderer>("Off")->SetEnabled(false);
    RenderList list;
    CollectRenderList(list, nullptr);
    ASSERT_EQ(list.meshes.size(), 1u);
    r->GetGameObject().SetActive(false);
    CollectRenderList(list, nullptr);
    EXPECT_TRUE(list.meshes.empty());
}

}  // namespace
