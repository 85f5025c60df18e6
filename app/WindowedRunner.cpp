#include "app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/LeakCheck.h"
#include "engine/core/Engine.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/gl/Audio.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/Window.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/render/FocusPause.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderItems.h"
#include "engine/ui/UiResources.h"
#include "src/game/frame/GameController.h"
#include "src/ui/MenuAutoplay.h"
#include "src/ui/UI_EndScreen.h"

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;
constexpr int DEFAULT_SCREENSHOT_FRAMES = 60;
constexpr int DEFAULT_FRAME_RATE = 60;
// A frame after a stall (a dragged window, a debugger) is stepped as this long at most, so bodies never
// jump through each other.
constexpr float MAX_STEP = 0.1f;

// Sounds from feedback players go to the audio device.
class AudioFeedback final : public engine::FeedbackOutput::Backend {
public:
    explicit AudioFeedback(engine::Audio& audio) : audio(audio) {}
    void PlaySound(const std::string& name, float volume) override { audio.Play(name, volume); }
    void Vibrate() override {}  // desktops do not vibrate

private:
    engine::Audio& audio;
};

// The usable part of the first display, or nothing when SDL cannot tell.
bool UsableDisplaySize(glm::ivec2& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Rect r{};
    const bool ok = SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0;
    if (ok) out = {r.w, r.h};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

// The finger of the menus' autoplay (clear of the mouse and of the ids real fingers take first).
constexpr int TOUCH_ID = 42;

// --end-screen: once a match runs, its end screen opens in the asked form (for screenshots of it).
void OpenEndScreenOnce(engine::Engine& engine, const std::string& form, bool& done) {
    if (done || form.empty()) return;
    const GameController* controller = BaseGameController::gameController.Get();
    // A second into the match, so the figures it shows are under way.
    if (!controller || !controller->IsRunning() || controller->GameTime() < 1.0f) return;
    for (UI_EndScreen* end : engine.FindObjectsOfType<UI_EndScreen>()) {
        end->Open(form == "win");
        done = true;
        return;
    }
}

}  // namespace

int WindowedRunner::Run() {
    const bool screenshot = !options.screenshot.empty();
    engine::WindowSettings ws;
    ws.size = {options.width, options.height};
    if (screenshot) {
        // No display is needed: without one, SDL's offscreen driver draws.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Exactly the size asked for, never shown, and not waiting for a display refresh.
        ws.hidden = true;
        ws.vsync = false;
        ws.resizable = false;
    } else if (glm::ivec2 usable; UsableDisplaySize(usable)) {
        // Leave room for the window's frame.
        ws.size = engine::FitWindowSize(ws.size, glm::ivec2(glm::vec2(usable) * 0.92f));
    }

    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(ws, &error);
    if (!window) {
        std::fprintf(stderr,
                     "planet-siege: cannot open a window: %s\n(use --headless to run without a display)\n",
                     error.c_str());
        return 1;
    }
    PinLoadedLibraries();
    // The renderer draws with the atlases the UI measures with.
    std::unique_ptr<engine::Renderer> renderer =
        engine::Renderer::Create(engine::ui::UiResources::SharedSprites(),
                                 engine::ui::UiResources::SharedFont(), &error, window->Dialect());
    if (!renderer) {
        std::fprintf(stderr, "planet-siege: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }
    if (!engine::ui::UiResources::Font())
        std::fprintf(stderr, "planet-siege: no font found; text is not drawn\n");

    std::unique_ptr<engine::RenderTarget> offscreen;
    if (screenshot) {
        offscreen = engine::RenderTarget::CreateOffscreen(window->DrawableSize(), 4, &error);
        if (!offscreen) {
            std::fprintf(stderr, "planet-siege: cannot make an offscreen target: %s\n", error.c_str());
            return 1;
        }
    }

    // Screenshots and --mute are silent; otherwise a missing sound device only costs the sounds.
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<AudioFeedback> feedback;
    if (!screenshot && !options.mute) {
        audio = engine::Audio::Open(engine::AudioSettings{}, &error);
        if (audio) {
            feedback = std::make_unique<AudioFeedback>(*audio);
            engine::FeedbackOutput::SetBackend(feedback.get());
        } else {
            std::fprintf(stderr, "planet-siege: no sound: %s\n", error.c_str());
        }
    }

    engine::InputState input;
    engine::ui::UiInput::UseExternal(&input);
    int result = 0;
    {
        engine::EngineSettings settings;
        settings.assetsRoot = options.assets;
        engine::Engine engine(settings);
        engine::Random::InitState(
            options.seed ? *options.seed
                         : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
        const engine::RenderTarget& target = offscreen ? *offscreen : window->Target();
        auto* render = engine.GetModule<engine::RenderModule>();
        auto draw = [&] {
            render->SetSink([&](const engine::RenderList& list) { renderer->Render(list, target); });
        };
        // A screenshot keeps only its last frame, so the frames before the last two are stepped without
        // drawing: a shot deep into a match costs the simulation, not thousands of unseen renders.
        if (!screenshot) draw();
        render->SetUiSource([&](std::vector<engine::UiItem>& out) {
            engine::RenderList ui;
            engine::ui::BuildUiRenderItems(engine, ui, target.Size().x, target.Size().y);
            out = std::move(ui.ui);
        });

        if (!BootScenes(engine, options, error)) {
            std::fprintf(stderr, "planet-siege: %s\n", error.c_str());
            result = 1;
        } else if (screenshot) {
            const int frames = std::max(1, options.frames >= 0 ? options.frames : DEFAULT_SCREENSHOT_FRAMES);
            bool endScreenOpened = false;
            for (int i = 0; i < frames && !engine::Application::IsQuitRequested(); ++i) {
                if (i == std::max(0, frames - 2)) draw();
                window->PollEvents(input);
                engine.Step(FIXED_STEP);
                OpenEndScreenOnce(engine, options.endScreen, endScreenOpened);
            }
            if (!options.endScreen.empty() && !endScreenOpened) {
                std::fprintf(stderr, "planet-siege: --end-screen: no match with an end screen ran\n");
                result = 1;
            }
            if (!engine::SaveScreenshot(target, options.screenshot, &error)) {
                std::fprintf(stderr, "planet-siege: %s\n", error.c_str());
                result = 1;
            }
        } else {
            using Clock = std::chrono::steady_clock;
            Clock::time_point last = Clock::now();
            engine::FocusPause pause;
            MenuAutoplay menus;
            for (int frame = 0; options.frames < 0 || frame < options.frames;) {
                if (!window->PollEvents(input) || engine::Application::IsQuitRequested()) break;
                if (options.autoplay) {
                    // The menus' taps join the window's own input for this frame.
                    const MenuAutoplay::Touch touch = menus.Next(engine);
                    if (touch.kind == MenuAutoplay::Touch::Kind::Down)
                        input.PointerDown(TOUCH_ID, touch.at, false);
                    else if (touch.kind == MenuAutoplay::Touch::Kind::Up)
                        input.PointerUp(TOUCH_ID, touch.at);
                }
                // Losing focus or going to the background pauses the game until it comes back.
                const bool wasPaused = pause.Paused();
                const bool paused = pause.Update(engine, input);
                if (audio && paused != wasPaused) audio->SetMuted(paused);
                if (paused) {
                    // Keep showing the last frame (the window may be uncovered) without playing on.
                    renderer->Render(render->LastList(), target);
                    window->Present();
                    SDL_WaitEventTimeout(nullptr, 100);
                    last = Clock::now();  // the time away is not played
                    continue;
                }
                renderer->HandleDebugKeys(input);
                const Clock::time_point now = Clock::now();
                const float dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_STEP);
                last = now;
                engine.Step(dt);
                window->Present();
                ++frame;
                // Without a display's vertical sync to wait on, hold the frame rate at its target rather than
                // spinning.
                const int fps = engine::Application::TargetFrameRate() > 0
                                    ? engine::Application::TargetFrameRate()
                                    : DEFAULT_FRAME_RATE;
                const auto due = now + std::chrono::microseconds(1000000 / fps);
                const auto ahead = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
                if (ahead.count() > 1) SDL_Delay(Uint32(ahead.count() - 1));
            }
        }
        engine.Quit();
        engine::FeedbackOutput::SetBackend(nullptr);
    }
    engine::ui::UiInput::UseExternal(nullptr);
    return result;
}
