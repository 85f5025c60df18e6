#include "app/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/gl/Audio.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/render/FocusPause.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderItems.h"
#include "engine/ui/UiResources.h"

// app/web/library.js: brings in the page functions SDL's audio needs.
extern "C" void ps_web_link_audio_helpers();

namespace {

// Where the browser's storage is mounted; the persistent data folder is below it.
constexpr const char* STORAGE_ROOT = "/persist";
// A frame after a stall (a hidden tab, a debugger) is stepped as this long at most.
constexpr float MAX_STEP = 0.1f;

class AudioFeedback final : public engine::FeedbackOutput::Backend {
public:
    explicit AudioFeedback(engine::Audio& audio) : audio(audio) {}
    void PlaySound(const std::string& name, float volume) override { audio.Play(name, volume); }
    void Vibrate() override {
        MAIN_THREAD_ASYNC_EM_ASM({
            if (navigator.vibrate) navigator.vibrate(40);
        });
    }

private:
    engine::Audio& audio;
};

struct WebGame {
    Options options;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<AudioFeedback> feedback;
    engine::InputState input;
    std::unique_ptr<engine::Engine> engine;
    engine::FocusPause pause;
    std::chrono::steady_clock::time_point last;
    bool touched = false;  // browsers start sound only after the player's first touch or click
    long frames = 0;
    double stepSeconds = 0;  // time spent in the engine's steps, for the page's figures
};

WebGame* game = nullptr;

EM_BOOL OnFirstTouch(int, const void*, void*) {
    if (game) game->touched = true;
    return EM_FALSE;  // the event goes on to SDL as usual
}

void StartAudioOnce(WebGame& g) {
    if (!g.touched || g.audio || g.options.mute) return;
    ps_web_link_audio_helpers();
    std::string error;
    g.audio = engine::Audio::Open(engine::AudioSettings{}, &error);
    if (!g.audio) {
        std::fprintf(stderr, "planet-siege: no sound: %s\n", error.c_str());
        g.options.mute = true;  // do not try again every frame
        return;
    }
    g.audio->SetMuted(g.pause.Paused());
    g.feedback = std::make_unique<AudioFeedback>(*g.audio);
    engine::FeedbackOutput::SetBackend(g.feedback.get());
}

void Frame(void* arg) {
    WebGame& g = *static_cast<WebGame*>(arg);
    using Clock = std::chrono::steady_clock;
    g.window->PollEvents(g.input);
    StartAudioOnce(g);
    const bool wasPaused = g.pause.Paused();
    const bool paused = g.pause.Update(*g.engine, g.input);
    if (g.audio && paused != wasPaused) g.audio->SetMuted(paused);
    const Clock::time_point now = Clock::now();
    if (paused) {
        g.last = now;  // the time away is not played
        return;
    }
    const float dt = std::min(std::chrono::duration<float>(now - g.last).count(), MAX_STEP);
    g.last = now;
    g.engine->Step(dt);
    g.stepSeconds += std::chrono::duration<double>(Clock::now() - now).count();
    ++g.frames;
}

bool Start(WebGame& g) {
    std::string error;
    engine::WindowSettings ws;
    ws.size = {g.options.width, g.options.height};
    ws.preferEs = true;
    ws.resizable = true;
    ws.msaaSamples = 4;
    g.window = engine::Window::Create(ws, &error);
    if (!g.window) {
        std::fprintf(stderr, "planet-siege: no WebGL2 canvas: %s\n", error.c_str());
        return false;
    }
    g.renderer = engine::Renderer::Create(engine::ui::UiResources::SharedSprites(),
                                          engine::ui::UiResources::SharedFont(), &error, g.window->Dialect());
    if (!g.renderer) {
        std::fprintf(stderr, "planet-siege: cannot start the renderer: %s\n", error.c_str());
        return false;
    }
    engine::ui::UiInput::UseExternal(&g.input);
    engine::EngineSettings settings;
    settings.assetsRoot = g.options.assets;
    g.engine = std::make_unique<engine::Engine>(settings);
    engine::Random::InitState(g.options.seed
                                  ? *g.options.seed
                                  : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    auto* render = g.engine->GetModule<engine::RenderModule>();
    const engine::RenderTarget& target = g.window->Target();
    render->SetSink([&g, &target](const engine::RenderList& list) { g.renderer->Render(list, target); });
    render->SetUiSource([&g, &target](std::vector<engine::UiItem>& out) {
        engine::RenderList ui;
        engine::ui::BuildUiRenderItems(*g.engine, ui, target.Size().x, target.Size().y);
        out = std::move(ui.ui);
    });
    if (!BootScenes(*g.engine, g.options, error)) {
        std::fprintf(stderr, "planet-siege: %s\n", error.c_str());
        return false;
    }
    emscripten_set_touchstart_callback(
        EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
        [](int t, const EmscriptenTouchEvent* e, void* u) { return OnFirstTouch(t, e, u); });
    emscripten_set_mousedown_callback(
        EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
        [](int t, const EmscriptenMouseEvent* e, void* u) { return OnFirstTouch(t, e, u); });
    emscripten_set_keydown_callback(
        EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
        [](int t, const EmscriptenKeyboardEvent* e, void* u) { return OnFirstTouch(t, e, u); });
    g.last = std::chrono::steady_clock::now();
    return true;
}

}  // namespace

// Called by the page once the stored data is loaded.
extern "C" EMSCRIPTEN_KEEPALIVE void ps_web_start() {
    if (!game || game->engine) return;
    bool started = false;
    try {
        started = Start(*game);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "planet-siege: %s\n", e.what());
    }
    if (!started) {
        MAIN_THREAD_ASYNC_EM_ASM({
            if (Module.psFailed) Module.psFailed();
        });
        return;
    }
    // The browser's animation frames pace the loop (0: as the display refreshes).
    emscripten_set_main_loop_arg(Frame, game, 0, 0);
}

// Figures for the page and its tests: frames stepped, and the mean engine step in milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE long ps_web_frames() {
    return game ? game->frames : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double ps_web_step_ms() {
    return game && game->frames > 0 ? 1000.0 * game->stepSeconds / double(game->frames) : 0.0;
}

int RunInBrowser(const Options& options) {
    game = new WebGame();  // lives as long as the page
    game->options = options;
    setenv("XDG_DATA_HOME", STORAGE_ROOT, 1);
    // Each completed save is written back to the browser's storage (the page coalesces them).
    engine::Application::SetPersistentDataListener([] {
        MAIN_THREAD_ASYNC_EM_ASM({
            if (Module.psSyncStorage) Module.psSyncStorage();
        });
    });
    // clang-format off
    EM_ASM({
        const root = UTF8ToString($0);
        FS.mkdir(root);
        FS.mount(IDBFS, {}, root);
        FS.syncfs(true, function(error) {
            if (error) console.error("planet-siege: stored data could not be loaded", error);
            Module.psStorageLoaded = true;
            Module._ps_web_start();
        });
    }, STORAGE_ROOT);
    // clang-format on
    return 0;
}
