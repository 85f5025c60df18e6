// The UI's part of the frame: in the input phase the queued input is applied, the canvases are brought up
// to date (scalers, rects, layout) and the current event system turns the input into UI events.
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

class UiModule final : public EngineModule {
public:
    // After other input handling, so the front end's state is complete.
    int Priority() const override { return 100; }
    void OnInput(Engine&) override {
        UiInput::BeginFrame();
        Canvas::ForceUpdateCanvases();
        if (EventSystem* es = EventSystem::Current()) es->Tick();
    }
};

ENGINE_REGISTER_MODULE(UiModule)

}  // namespace engine::ui
