// The UI's cost per frame on a screen the size of the game's busiest: a scaled canvas with a HUD of images
// and texts, a vertical list of rows (each an image, a label and a button) kept by a layout group, and
// an event system hit by a finger moving over it. Measured: one engine frame (input phase: rects, layout,
// raycasts and events) and one draw-item walk (what the renderer is handed).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderList.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderItems.h"

namespace {

using namespace engine;
using namespace engine::ui;

SceneObject* Element(Engine& e, const std::string& name, Transform& parent, Vector2 size) {
    SceneObject* obj = e.CreateObject(name, &parent);
    RectTransform::Ensure(*obj).SetSizeDelta(size);
    return obj;
}

// `rows` list rows under a layout group plus a fixed HUD of about forty graphics.
void BuildScreen(Engine& e, int rows) {
    Screen::SetSize(1080, 1920);
    SceneObject* root = e.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    root->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 20; ++i) {
        SceneObject* icon = Element(e, "Icon" + std::to_string(i), root->GetTransform(), {64, 64});
        RectTransform::Ensure(*icon).SetAnchoredPosition({-500.0f + float(i) * 50, 900});
        icon->AddComponent<ui::Image>()->sprite = "heart";
        SceneObject* count = Element(e, "Count" + std::to_string(i), root->GetTransform(), {120, 40});
        RectTransform::Ensure(*count).SetAnchoredPosition({-500.0f + float(i) * 50, 850});
        count->AddComponent<Text>()->SetText(std::to_string(i * 125));
    }
    SceneObject* list = Element(e, "List", root->GetTransform(), {900, 1500});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 8;
    group->childForceExpandHeight = false;
    for (int i = 0; i < rows; ++i) {
        SceneObject* row = Element(e, "Row" + std::to_string(i), list->GetTransform(), {900, 100});
        row->AddComponent<ui::Image>()->sprite = "rounded_rect";
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->padding = {10, 10, 10, 10};
        SceneObject* label = Element(e, "Label", row->GetTransform(), {500, 80});
        label->AddComponent<Text>()->SetText("Upgrade <b>" + std::to_string(i) + "</b>");
        SceneObject* button = Element(e, "Buy", row->GetTransform(), {200, 80});
        button->AddComponent<ui::Image>();
        button->AddComponent<Button>();
    }
    SceneObject* es = e.CreateObject("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
}

void BM_UiFrame(benchmark::State& state) {
    UiInput::Reset();
    Engine engine;
    BuildScreen(engine, int(state.range(0)));
    UiInput::PointerDown(1, {540, 900});
    engine.Step(1.0f / 60);
    float y = 900;
    for (auto _ : state) {
        y = y > 1500 ? 300 : y + 7;
        UiInput::PointerMove(1, {540, y});
        engine.Step(1.0f / 60);
    }
    UiInput::Reset();
    Screen::Reset();
}
BENCHMARK(BM_UiFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_UiDrawItems(benchmark::State& state) {
    UiInput::Reset();
    Engine engine;
    BuildScreen(engine, int(state.range(0)));
    engine.Step(1.0f / 60);
    RenderList list;
    for (auto _ : state) {
        list.ui.clear();
        BuildUiRenderItems(engine, list, 1080, 1920);
        benchmark::DoNotOptimize(list.ui.data());
    }
    state.counters["items"] = double(list.ui.size());
    Screen::Reset();
}
BENCHMARK(BM_UiDrawItems)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
