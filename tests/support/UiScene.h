#pragma once
// A small UI scene for tests that drive the event system with synthetic pointers: a 400 x 400 screen, one
// overlay canvas at scale 1 (canvas units are screen pixels, origin bottom-left) and an event system with
// an input module of the test's choice. Elements are placed by their centre and size; input is queued
// through UiInput and applied by the next frame.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"
#include "tests/support/FrameHarness.h"

namespace engine::testing {

// Writes "kind:object" for every pointer event its object receives into a shared list.
class PointerRecorder : public ui::UIBehaviour,
                        public ui::IPointerEnterHandler,
                        public ui::IPointerExitHandler,
                        public ui::IPointerDownHandler,
                        public ui::IPointerUpHandler,
                        public ui::IPointerClickHandler,
                        public ui::IBeginDragHandler,
                        public ui::IDragHandler,
                        public ui::IEndDragHandler {
    ENGINE_TYPE(PointerRecorder, ui::UIBehaviour)
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(ui::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(ui::PointerEventData&) override { Write("exit"); }
    void OnPointerDown(ui::PointerEventData&) override { Write("down"); }
    void OnPointerUp(ui::PointerEventData&) override { Write("up"); }
    void OnPointerClick(ui::PointerEventData&) override { Write("click"); }
    void OnBeginDrag(ui::PointerEventData&) override { Write("begindrag"); }
    void OnDrag(ui::PointerEventData&) override { Write("drag"); }
    void OnEndDrag(ui::PointerEventData&) override { Write("enddrag"); }

private:
    void Write(const std::string& kind) {
        if (log) log->push_back(kind + ":" + GetGameObject().GetName());
    }
};

class UiScene {
public:
    static constexpr int SIZE = 400;

    explicit UiScene(FrameHarness& harness);
    ~UiScene();

    // Adds the event system with input module M and runs a frame so both are live.
    template <class M>
    M* AddEventSystem() {
        SceneObject* obj = h.Create("EventSystem");
        eventSystem = obj->AddComponent<ui::EventSystem>();
        M* module = obj->AddComponent<M>();
        h.Step();
        return module;
    }

    // An element centred at `centre` (screen pixels) with a solid image.
    SceneObject* Element(const std::string& name, Vector2 centre, Vector2 size,
                         SceneObject* parent = nullptr);
    // The same with a PointerRecorder writing to `log`.
    SceneObject* Recorded(const std::string& name, Vector2 centre, Vector2 size);

    // One frame each.
    void TouchDown(Vector2 at, int id = 1);
    void TouchMove(Vector2 at, int id = 1);
    void TouchUp(Vector2 at, int id = 1);
    void MouseMove(Vector2 at);
    void MouseButton(bool down, int button = 0);
    // Down in one frame, up in the next.
    void Tap(Vector2 at, int id = 1);

    // The log since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    FrameHarness& h;
    SceneObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
    ui::EventSystem* eventSystem = nullptr;
    std::vector<std::string> log;
};

}  // namespace engine::testing
