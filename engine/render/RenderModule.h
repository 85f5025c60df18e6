#pragma once
// The frame's render phase: when a sink is set (the window front end), it fills a RenderList from the scenes
// and the UI, and hands it over. Headless runs set no sink and pay nothing.
#include <functional>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderList.h"

namespace engine {

class RenderModule : public EngineModule {
public:
    using Sink = std::function<void(const RenderList&)>;
    using UiSource = std::function<void(std::vector<UiItem>&)>;

    void SetSink(Sink s) { sink = std::move(s); }
    // Appends the canvas's draw items after the scene is collected (the UI toolkit's canvas walk).
    void SetUiSource(UiSource s) { uiSource = std::move(s); }

    void OnRender(Engine&) override;
    // The list handed over last.
    const RenderList& LastList() const { return list; }

private:
    Sink sink;
    UiSource uiSource;
    RenderList list;
};

}  // namespace engine
