/*
 * Checks when an off-view target gets an arrow and where that arrow is placed, using a planet, a
 * camera and a canvas with simple numbers. PointAt creates a target, takes an arrow from the
 * controller, and runs a frame and then the controller's update; the tests read the arrow's active
 * state and anchored position. The last test follows an arrow back to the controller and out
 * again.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "src/game/player/Planet.h"
#include "src/ui/UI_ScreenPointerController.h"
#include "tests/ui/HudTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// A planet of radius 10 at the origin seen by a camera 40 away on -z, looking at it; a 1080 x 1920 canvas
// with the pointer controller and a pointer template 100 wide.
class ScreenPointerTest : public ::testing::Test, protected hudtest::HudScene {
protected:
    ScreenPointerTest() {
        engine::ui::Screen::SetSize(1080, 1920);
        SceneObject* planetObject = h.Create("Planet");
        // Kept inactive until the radius and the collider are set, so the planet first becomes
        // active fully configured.
        planetObject->SetActive(false);
        auto* planet = planetObject->AddComponent<Planet>();
        planet->radius = 10;
        planet->sphereCollider = planetObject->AddComponent<engine::SphereCollider>();
        planet->sphereCollider->SetRadius(10);
        planetObject->SetActive(true);

        SceneObject* cam = h.Create("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -40});
        cam->AddComponent<engine::Camera>()->fieldOfView = 60;

        SceneObject* canvas = h.Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        SceneObject* layer = h.Create("Pointers", &canvas->GetTransform());
        RectTransform& rect = RectTransform::Ensure(*layer);
        // Anchors at opposite corners with a size delta of zero stretch the layer over the whole
        // canvas, so the controller's bounds are 1080 x 1920.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        SceneObject* arrow = TemplateObject("Arrow", {100, 100});
        auto* pointer = arrow->AddComponent<UI_ScreenPointer>();
        pointer->image = arrow->AddComponent<engine::ui::Image>();
        controller = layer->AddComponent<UI_ScreenPointerController>();
        controller->itemTemplate.SetOriginal(arrow);
        h.Step();
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    ~ScreenPointerTest() override { engine::ui::Screen::Reset(); }

    // A pointer at a target placed at `at`, after a physics step and the controller's frame.
    UI_ScreenPointer* PointAt(const Vector3& at) {
        SceneObject* target = h.Create("Target");
        target->GetTransform().SetPosition(at);
        UI_ScreenPointer* arrow = controller->ActivateArrow(engine::Color(1, 0, 0, 1), *target, true);
        h.Step();
        // Called by hand after the frame, so the arrow is placed when the target has already been
        // through a physics step.
        controller->HandleUpdate();
        return arrow;
    }
    Vector2 Placed(UI_ScreenPointer* arrow) {
        return RectTransform::Of(arrow->GetGameObject())->AnchoredPosition();
    }

    UI_ScreenPointerController* controller = nullptr;
};

TEST_F(ScreenPointerTest, ATargetBehindThePlanetHasAPointerAndOneInPlainViewHasNone) {
    // The line from the camera at z = -40 to z = 20 runs through the planet's centre, so the
    // target is hidden although it lies straight ahead.
    UI_ScreenPointer* hidden = PointAt({0, 0, 20});
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->GetGameObject().ActiveSelf());
    EXPECT_EQ(hidden->image->color, engine::Color(1, 0, 0, 1));
    // Straight ahead: the projected point is the centre plus the vertical offset, pushed out to the radius.
    EXPECT_NEAR(Placed(hidden).x, 0, 1e-3f);
    EXPECT_NEAR(Placed(hidden).y, controller->radius, 1e-2f);

    // This line of sight passes about 14 from the centre, clear of the radius of 10, and rises
    // about 21 degrees, inside half of the 60 degree view. The first arrow stays on, so each
    // target is judged by itself.
    UI_ScreenPointer* seen = PointAt({0, 15, 0});
    EXPECT_FALSE(seen->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hidden->GetGameObject().ActiveSelf());
}

TEST_F(ScreenPointerTest, ATargetFarToTheLeftIsMarkedOnTheCanvasLeftBound) {
    UI_ScreenPointer* arrow = PointAt({-300, 0, 0});
    EXPECT_TRUE(arrow->GetGameObject().ActiveSelf());
    // The canvas edge is at -540 and half the arrow's width is 50, so its centre stops at -490 and
    // the arrow stays wholly on screen.
    EXPECT_FLOAT_EQ(Placed(arrow).x, (100.0f - 1080.0f) / 2);
}

TEST_F(ScreenPointerTest, APointerThatMayNotShowIsHiddenAndAReturnedOneIsReused) {
    UI_ScreenPointer* arrow = PointAt({0, 0, 20});
    // The target is still behind the planet; show alone overrides that.
    arrow->show = false;
    controller->HandleUpdate();
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());

    controller->DeactivateArrow(arrow);
    // Returning null changes nothing: the count below is 0, not -1.
    controller->DeactivateArrow(nullptr);
    EXPECT_EQ(controller->ActiveCount(), 0);
    SceneObject* other = h.Create("Other");
    // The returned arrow is handed out again instead of a new copy, and the size passed here
    // replaces the template's 100 x 100 on its image.
    EXPECT_EQ(controller->ActivateArrow(engine::Color(0, 1, 0, 1), *other, true, Vector2(60, 60)), arrow);
    EXPECT_EQ(RectTransform::Of(arrow->image->GetGameObject())->SizeDelta(), Vector2(60, 60));
    EXPECT_EQ(arrow->GetTransform().Parent(), &controller->GetTransform()) << "made on the HUD canvas";
}

}  // namespace
