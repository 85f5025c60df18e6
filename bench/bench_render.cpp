// The cost of drawing a match-sized scene: walking the scene components into a render list, and drawing that
// list offscreen (540 x 960, 4x multisampling) with the GL renderer, at a growing number of mesh objects of a
// few kinds. Without a display, SDL's offscreen driver is used (Mesa's llvmpipe: the figures are a software
// renderer's).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiResources.h"

namespace {

using namespace engine;

constexpr glm::ivec2 SIZE{540, 960};

// A camera over a planet and `count` enemies in a shell around it, of four primitive kinds.
void BuildScene(Engine& engine, int count) {
    SceneObject* camera = engine.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition(Vector3(0, 0, -120));
    camera->AddComponent<Camera>();
    SceneObject* planet = engine.CreateObject("Planet");
    planet->GetTransform().SetLocalScale(Vector3(50));
    planet->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Sphere;
    const PrimitiveType kinds[] = {PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cone,
                                   PrimitiveType::Cylinder};
    for (int i = 0; i < count; ++i) {
        SceneObject* e = engine.CreateObject("Enemy");
        const float a = float(i) * 2.39996f, y = 1.0f - 2.0f * (float(i) + 0.5f) / float(count);
        const float r = std::sqrt(1.0f - y * y);
        e->GetTransform().SetPosition(Vector3(std::cos(a) * r, y, std::sin(a) * r) * 30.0f);
        e->GetTransform().SetLocalScale(Vector3(1.5f));
        auto* mr = e->AddComponent<MeshRenderer>();
        mr->mesh = kinds[i % 4];
        mr->GetMaterial().color = Color(0.2f + 0.1f * float(i % 5), 0.8f, 0.3f, 1);
    }
}

void BM_CollectRenderList(benchmark::State& state) {
    ui::Screen::SetSize(SIZE.x, SIZE.y);
    Engine engine;
    BuildScene(engine, int(state.range(0)));
    RenderList list;
    for (auto _ : state) {
        CollectRenderList(list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectRenderList)->Arg(100)->Arg(1000)->Arg(5000);

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderTarget> target;
    std::string error;
    static Gl& Get() {
        static Gl gl = [] {
            Gl g;
            if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
                setenv("SDL_VIDEODRIVER", "offscreen", 0);
            WindowSettings ws;
            ws.hidden = true;
            ws.size = {64, 64};
            ws.vsync = false;
            ws.msaaSamples = 0;
            g.window = Window::Create(ws, &g.error);
            if (!g.window) return g;
            g.renderer =
                Renderer::Create(ui::UiResources::SharedSprites(), nullptr, &g.error, g.window->Dialect());
            if (g.renderer) g.target = RenderTarget::CreateOffscreen(SIZE, 4, &g.error);
            return g;
        }();
        return gl;
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.target) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    ui::Screen::SetSize(SIZE.x, SIZE.y);
    Engine engine;
    BuildScene(engine, int(state.range(0)));
    RenderList list;
    CollectRenderList(list);
    for (auto _ : state) {
        gl.renderer->Render(list, *gl.target);
        glFinish();  // the frame's GPU work is part of its cost
    }
    state.counters["draw_calls"] = gl.renderer->LastFrame().drawCalls;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
