#pragma once
// A 400 x 400 screen with one overlay canvas (scale 1, so canvas units are screen pixels, origin
// bottom-left), an event system with the standard input module, and elements placed by their centre and
// size. Input is queued through UiInput and applied by the next Step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiInput.h"
#include "tests/support/FrameHarness.h"

namespace engine::ui::test {

// Writes "kind:object" for every pointer event its object receives into a shared list.
class EventRecorder : public UIBehaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
    ENGINE_TYPE(EventRecorder, UIBehaviour)
public:
    std::vector<std::string>* log = nullptr;
    int lastClickCount = 0;

    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Write("click");
    }

protected:
    void Write(const std::string& kind) {
        if (log) log->push_back(kind + ":" + GetGameObject().GetName());
    }
};

// Also hears drags, drops and scrolls.
class DragRecorder : public EventRecorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
    ENGINE_TYPE(DragRecorder, EventRecorder)
public:
    Vector2 lastScroll{0.0f};
    Vector2 dragged{0.0f};

    void OnBeginDrag(PointerEventData&) override { Write("begindrag"); }
    void OnDrag(PointerEventData& e) override {
        dragged += e.delta;
        Write("drag");
    }
    void OnEndDrag(PointerEventData&) override { Write("enddrag"); }
    void OnDrop(PointerEventData&) override { Write("drop"); }
    void OnScroll(PointerEventData& e) override {
        lastScroll = e.scrollDelta;
        Write("scroll");
    }
};

class UiTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 400;

    UiTest() {
        Screen::SetSize(SIZE, SIZE);
        UiInput::Reset();
        canvasObject = h.Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        SceneObject* es = h.Create("EventSystem");
        eventSystem = es->AddComponent<EventSystem>();
        inputModule = es->AddComponent<StandaloneInputModule>();
        h.Step();
    }
    ~UiTest() override {
        UiInput::Reset();
        Screen::Reset();
    }

    // An element centred at `centre` (screen pixels) with a solid image and a recorder of type R.
    template <class R = EventRecorder>
    SceneObject* Element(const std::string& name, Vector2 centre, Vector2 size,
                         SceneObject* parent = nullptr) {
        SceneObject* obj = h.Create(name, &(parent ? parent : canvasObject)->GetTransform());
        RectTransform& rt = RectTransform::Ensure(*obj);
        rt.SetSizeDelta(size);
        Place(*obj, centre);
        obj->AddComponent<Image>();
        obj->AddComponent<R>()->log = &log;
        return obj;
    }
    // Moves an element so its centre is at this screen point.
    static void Place(SceneObject& obj, Vector2 centre) {
        RectTransform& rt = RectTransform::Ensure(obj);
        Vector2 now = Vector2((rt.GetWorldCorners()[0] + rt.GetWorldCorners()[2]) * 0.5f);
        rt.SetAnchoredPosition(rt.AnchoredPosition() + (centre - now));
    }

    // One touch frame each.
    void TouchDown(Vector2 at, int id = 1) {
        UiInput::PointerDown(id, at);
        h.Step();
    }
    void TouchMove(Vector2 at, int id = 1) {
        UiInput::PointerMove(id, at);
        h.Step();
    }
    void TouchUp(Vector2 at, int id = 1) {
        UiInput::PointerUp(id, at);
        h.Step();
    }
    void MouseTo(Vector2 at) {
        UiInput::MouseMove(at);
        h.Step();
    }
    // The log since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    testing::FrameHarness h;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
    StandaloneInputModule* inputModule = nullptr;
    std::vector<std::string> log;
};

}  // namespace engine::ui::test
