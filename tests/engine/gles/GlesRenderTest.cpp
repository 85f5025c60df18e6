#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/RenderTarget.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

// The shaders are written once for desktop GL 3.3 and OpenGL ES 3.0 (phones). Here they are built and run on
// an ES 3.0 context, with a lit textured mesh, a particle and text, so an ES-only mistake fails here.
TEST(GlesRender, EveryPassBuildsAndDrawsOnOpenGlEs3) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.hidden = true;
    ws.size = {64, 64};
    ws.vsync = false;
    ws.msaaSamples = 0;
    ws.preferEs = true;
    std::string error;
    // Never torn down: unloading the driver at exit would leave the leak checker unable to name its frames.
    static Window* window = Window::Create(ws, &error).release();
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    if (window->Dialect() != gl::ShaderDialect::Es300) GTEST_SKIP() << "no OpenGL ES 3.0 here";
    auto font = std::make_shared<FontAtlas>();
    if (!font->Load(FontSettings{}, &error)) GTEST_SKIP() << error;
    static Renderer* renderer =
        Renderer::Create(std::make_shared<SpriteAtlas>(), font, &error, gl::ShaderDialect::Es300).release();
    ASSERT_NE(renderer, nullptr) << error;
    static RenderTarget* target = RenderTarget::CreateOffscreen({64, 64}, 0, &error).release();
    ASSERT_NE(target, nullptr) << error;

    RenderList list;
    list.camera.view = glm::lookAtLH(glm::vec3(0, 0, -5), glm::vec3(0), glm::vec3(0, 1, 0));
    list.camera.projection = glm::perspectiveLH_NO(glm::radians(50.0f), 1.0f, 0.3f, 50.0f);
    list.camera.clearColor = glm::vec4(0, 0, 0, 1);
    MeshInstance ball;
    ball.mesh = PrimitiveType::Sphere;
    ball.world = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f));
    ball.material.color = glm::vec4(0.2f, 0.4f, 1.0f, 1.0f);
    ball.material.texture = "noise";
    ball.material.triplanar = true;
    list.meshes.push_back(ball);
    ParticleBatch sparks;
    sparks.quads.push_back(ParticleQuad{glm::vec3(0, 0, -2), 0.3f, glm::vec4(1), 0});
    list.particles.push_back(sparks);
    UiText label;
    label.placement.rect = PixelRect{0, 0, 64, 20};
    label.text = "ES";
    label.fontSize = 16;
    list.ui.push_back(label);
    renderer->Render(list, *target);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_GE(renderer->LastFrame().drawCalls, 3);

    const Image image = target->ReadPixels();
    ASSERT_EQ(image.width, 64);
    const uint8_t* centre = image.At(32, 20);  // on the ball, above the spark and the text
    EXPECT_GT(centre[2], centre[0] + 20) << "the lit blue ball";
    int textPixels = 0;  // white glyphs in the bottom strip
    for (int y = 48; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            textPixels += image.At(x, y)[0] > 200 && image.At(x, y)[1] > 200;
    EXPECT_GT(textPixels, 5);
}

}  // namespace
}  // namespace engine
