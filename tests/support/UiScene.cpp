/*
 * Builds a canvas on a harness and turns each pointer action into queued input followed by one
 * frame. Screen size and UiInput are process-wide, so the destructor resets both for the next
 * test.
 */
#include "tests/support/UiScene.h"

namespace engine::testing {

ENGINE_REGISTER_TYPE(PointerRecorder)

UiScene::UiScene(FrameHarness& harness) : h(harness) {
    // The size is set before the canvas is created, so the canvas starts out with it.
    ui::Screen::SetSize(SIZE, SIZE);
    ui::UiInput::Reset();
    canvasObject = h.Create("Canvas");
    canvas = canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::GraphicRaycaster>();
}

UiScene::~UiScene() {
    ui::UiInput::Reset();
    ui::Screen::Reset();
}

SceneObject* UiScene::Element(const std::string& name, Vector2 centre, Vector2 size, SceneObject* parent) {
    SceneObject* obj = h.Create(name, &(parent ? parent : canvasObject)->GetTransform());
    ui::RectTransform& rt = ui::RectTransform::Ensure(*obj);
    rt.SetSizeDelta(size);
    // Corners 0 and 2 are opposite, so their average is the centre. Moving by the difference works
    // whatever the anchors and pivot: from (200, 200) to a wanted (100, 300) the shift is (-100,
    // 100). The size is set first because resizing can move the centre.
    const auto corners = rt.GetWorldCorners();
    const Vector2 now = Vector2((corners[0] + corners[2]) * 0.5f);
    rt.SetAnchoredPosition(rt.AnchoredPosition() + (centre - now));
    obj->AddComponent<ui::Image>();
    return obj;
}

SceneObject* UiScene::Recorded(const std::string& name, Vector2 centre, Vector2 size) {
    SceneObject* obj = Element(name, centre, size);
    // Recorders share the scene's own list, so events on different objects appear in the order
    // they happened.
    obj->AddComponent<PointerRecorder>()->log = &log;
    return obj;
}

void UiScene::TouchDown(Vector2 at, int id) {
    ui::UiInput::PointerDown(id, at);
    h.Step();
}

void UiScene::TouchMove(Vector2 at, int id) {
    ui::UiInput::PointerMove(id, at);
    h.Step();
}

void UiScene::TouchUp(Vector2 at, int id) {
    ui::UiInput::PointerUp(id, at);
    h.Step();
}

void UiScene::MouseMove(Vector2 at) {
    ui::UiInput::MouseMove(at);
    h.Step();
}

void UiScene::MouseButton(bool down, int button) {
    ui::UiInput::MouseButton(button, down);
    h.Step();
}

void UiScene::Tap(Vector2 at, int id) {
    TouchDown(at, id);
    TouchUp(at, id);
}

}  // namespace engine::testing
