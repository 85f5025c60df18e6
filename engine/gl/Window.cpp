/*
 * Opens an SDL window with a GL context and feeds its events to the input translator. Create tries
 * context kinds until one works, then applies the sizes. Each frame the caller runs PollEvents,
 * draws, and calls Present. UpdateSizes keeps the render target, the input conversion and the UI's
 * screen on the same drawable size.
 */
#include "engine/gl/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/gl/GlApi.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {

// One context to try, paired with the shader dialect that runs on it.
struct ContextKind {
    int profile, major, minor;
    gl::ShaderDialect dialect;
};

}  // namespace

// Shrinks to fit while keeping the aspect ratio, and never enlarges: 1920x1080 in 1280x800 has
// scale min(0.667, 0.741), giving 1280x720. If either size has a side of zero or less there is no
// ratio to use, so the wanted size is only raised to at least 1.
glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 bounds) {
    if (wanted.x <= 0 || wanted.y <= 0 || bounds.x <= 0 || bounds.y <= 0)
        return glm::max(wanted, glm::ivec2(1));
    const float scale =
        std::min({1.0f, float(bounds.x) / float(wanted.x), float(bounds.y) / float(wanted.y)});
    if (scale >= 1.0f) return wanted;
    // The min catches a side that rounding would push past the bounds.
    const glm::ivec2 fitted = glm::min(glm::ivec2(glm::round(glm::vec2(wanted) * scale)), bounds);
    // A very thin window can round to 0: 4000x1 at scale 0.25 needs this to stay 1 high.
    return glm::max(fitted, glm::ivec2(1));
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    // Touches must not also arrive as mouse clicks, nor the mouse as touches: each is its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");

    std::unique_ptr<Window> w(new Window());
    const ContextKind desktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gl::ShaderDialect::Desktop330};
    const ContextKind es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gl::ShaderDialect::Es300};
    // The preferred kind comes first and the other is the fallback.
    const ContextKind kinds[] = {settings.preferEs ? es : desktop, settings.preferEs ? desktop : es};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::string lastError = "no GL context";
    for (const ContextKind& kind : kinds) {
        // Multisampling is tried first, then the same context without it, as a driver may refuse
        // the sample count.
        for (int samples : {settings.msaaSamples, 0}) {
            // Attributes persist in SDL, so those of the previous attempt are cleared. They have
            // to be set before the window is created, because its pixel format depends on them.
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
            w->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
            if (!w->window) {
                // Copied at once, since later SDL calls can replace the message.
                lastError = SDL_GetError();
                continue;
            }
            w->context = SDL_GL_CreateContext(w->window);
            if (w->context) {
                w->dialect = kind.dialect;
                break;
            }
            lastError = SDL_GetError();
            SDL_DestroyWindow(w->window);
            // Cleared so that the destructor does not destroy the same window again.
            w->window = nullptr;
            // The first attempt already had no multisampling, so the second would repeat it.
            if (samples <= 1) break;
        }
        if (w->context) break;
    }
    if (!w->context) {
        // The destructor shuts SDL down only if a window or context exists. Neither does here, so
        // it must be done by hand to balance SDL_InitSubSystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "cannot create a GL context: " + lastError;
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    w->UpdateSizes();
    return w;
}

// The context goes before the window it was made for, and SDL's subsystems go last.
Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Called on creation, at the start of every PollEvents and again for a resize found in the queue.
void Window::UpdateSizes() {
    const glm::ivec2 drawable = DrawableSize();
    target.SetSize(drawable);
    input.SetSizes(WindowSize(), drawable);
    // The UI lays out, and cameras project, on the screen the window shows.
    ui::Screen::SetSize(drawable.x, drawable.y);
    // The density of the display the window is on; left unknown (0) where the driver cannot tell.
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        ui::Screen::SetDpi(dpi);
}

// Starts the state's new frame before any event is added, then drains SDL's queue. Returns false
// once a quit has been requested.
bool Window::PollEvents(InputState& state) {
    state.BeginFrame();
    UpdateSizes();
    state.SetScreenSize(DrawableSize());
    // Typed text flows (and a phone shows its keyboard) only while a text field is being edited.
    SdlInput::SyncTextInput(ui::UiInput::TextInputWanted());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Sizes are refreshed before the event is passed on, so that positions in the events after
        // it are converted with the new size.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateSizes();
        input.Handle(event, state);
    }
    return !state.QuitRequested();
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

// Size in real pixels, which can be larger than WindowSize on a high-density display: an 800x600
// window may have a 1600x1200 drawable.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

std::string Window::GlVersion() const {
    // GL returns null when a string cannot be read, and "?" then stands in for it.
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    return std::string(version ? (const char*)version : "?") + " / " +
           (renderer ? (const char*)renderer : "?");
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace engine
