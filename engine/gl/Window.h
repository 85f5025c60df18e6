#pragma once
// The SDL2 window with its OpenGL context: OpenGL 3.3 core, or OpenGL ES 3.0 where desktop GL is missing.
// It pumps SDL's events into an InputState, keeps the screen size (ui::Screen) in step with its drawable,
// and presents frames.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/gl/RenderTarget.h"
#include "engine/gl/SdlInput.h"
#include "engine/gl/Shader.h"
#include "engine/render/InputState.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Planet Siege";
    glm::ivec2 size{540, 960};
    bool hidden = false;  // for offscreen rendering
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;
    bool preferEs = false;  // try OpenGL ES 3.0 first (the phones' API), desktop GL after
};

// The largest size of the wanted shape that fits inside `bounds` (never larger than wanted, at least 1x1).
glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 bounds);

class Window {
public:
    // Null, with the reason, when there is no video device or no suitable GL context.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Begins the input frame and feeds every pending event to it. False once quitting was asked for.
    bool PollEvents(InputState& input);
    void Present();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // The window's own framebuffer, kept at the drawable size.
    const RenderTarget& Target() const { return target; }
    gl::ShaderDialect Dialect() const { return dialect; }
    std::string GlVersion() const;
    void SetTitle(const std::string& title);
    SDL_Window* Native() const { return window; }

private:
    Window() : target(RenderTarget::Default({0, 0})) {}
    void UpdateSizes();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    gl::ShaderDialect dialect = gl::ShaderDialect::Desktop330;
    RenderTarget target;
    SdlInput input;
};

}  // namespace engine
