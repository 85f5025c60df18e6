/*
 * Exercises the real window: sizing it, drawing to its framebuffer, polling SDL's queue, saving
 * screenshots and driving the UI from mouse events. Most tests push SDL events, let PollEvents
 * move them into an input state and check the result there. The text-input wish and the UI's input
 * source are shared state outside the window, so the tests that change them put them back at the
 * end. Image files are decoded with stb_image, independently of the code that wrote them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "GlTestSupport.h"
#include "engine/gl/Screenshot.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiInput.h"
#include "tests/support/FrameHarness.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace engine::test {
namespace {

class WindowTest : public GlTest {};

TEST(FitWindowSize, ShrinksToTheBoundsKeepingTheShapeAndNeverGrows) {
    struct Case {
        glm::ivec2 wanted, bounds, fitted;
    };
    // The smaller of the two ratios scales both sides, rounded to the nearest pixel: 1000 / 1920 *
    // 1080 = 562.5 becomes 563, and 500 / 1080 * 1920 = 888.9 becomes 889.
    const Case cases[] = {
        {{1080, 1920}, {1920, 1000}, {563, 1000}},  // a landscape desktop: the height limits
        {{1080, 1920}, {500, 2000}, {500, 889}},    // a narrow screen: the width limits
        {{540, 960}, {1920, 1080}, {540, 960}},     // fits already: unchanged
        {{1080, 1920}, {0, 0}, {1080, 1920}},       // unknown bounds: as wanted
        {{1080, 1920}, {1, 1}, {1, 1}},             // never below one pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowSize(c.wanted, c.bounds), c.fitted)
            << c.wanted.x << "x" << c.wanted.y << " in " << c.bounds.x << "x" << c.bounds.y;
}

TEST_F(WindowTest, DrawsIntoItsOwnFramebufferAndReportsQuitAndFocusEvents) {
    Window& window = *Env().window;
    EXPECT_FALSE(window.GlVersion().empty());
    // The drawable size is in pixels and can exceed the window size in points on dense displays.
    const glm::ivec2 size = window.DrawableSize();
    ASSERT_GT(size.x, 0);
    EXPECT_EQ(window.Target().Size(), size);

    RenderList list;
    list.camera.clearColor = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    UiImage corner;
    corner.placement.rect = PixelRect{0, 0, 8, 8};
    corner.color = glm::vec4(1, 0, 0, 1);
    list.ui.push_back(corner);
    GetRenderer().Render(list, window.Target());
    const Image image = CaptureScreenshot(window.Target());
    ASSERT_EQ(image.width, size.x);
    EXPECT_EQ(PixelAt(image, size.x / 2, size.y / 2), glm::vec3(0, 1, 0));
    EXPECT_EQ(PixelAt(image, 2, 2), glm::vec3(1, 0, 0));  // the bottom-left corner stays bottom-left
    window.Present();

    InputState input;
    // Takes whatever is already queued, so the next poll sees mainly the events pushed here; true
    // means no quit was asked for.
    EXPECT_TRUE(window.PollEvents(input));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Queued before the quit: the poll must still deliver it, and in this order.
    SDL_PushEvent(&focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PollEvents(input));
    EXPECT_EQ(input.AppEvents(), (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::QuitRequested}));
    EXPECT_EQ(input.ScreenSize(), size);
}

TEST_F(WindowTest, TypedTextFlowsOnlyWhileATextFieldWantsIt) {
    Window& window = *Env().window;
    InputState input;
    ui::UiInput::SetTextInputWanted(false);
    window.PollEvents(input);
    EXPECT_FALSE(SDL_IsTextInputActive());
    ui::UiInput::SetTextInputWanted(true);
    // The wish alone changes nothing in SDL; it is applied by the next poll.
    window.PollEvents(input);
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = SDL_GetWindowID(window.Native());
    // The accented letter is two bytes in UTF-8, so this checks that bytes pass through unchanged.
    std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "h\xC3\xA9");  // "hé"
    SDL_PushEvent(&typed);
    window.PollEvents(input);
    EXPECT_EQ(input.TypedText(), "h\xC3\xA9");
    window.PollEvents(input);
    EXPECT_EQ(input.TypedText(), "");  // one frame's text only
    // The wish outlives this test, so it is withdrawn, which also checks that polling switches
    // text input off.
    ui::UiInput::SetTextInputWanted(false);
    window.PollEvents(input);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowTest, ScreenshotsAreOpaquePngsOfTheFrame) {
    RenderList list;
    list.camera.clearColor =
        glm::vec4(0.2f, 0.4f, 0.6f, 0.5f);  // a see-through clear still gives opaque pixels
    UiImage half;
    // Covers the left half and the lower half of the 80x60 target, so it touches the bottom-left
    // corner but not the top.
    half.placement.rect = PixelRect{0, 0, 40, 30};
    half.color = glm::vec4(1, 1, 1, 0.5f);
    list.ui.push_back(half);
    std::string error;
    auto target = RenderTarget::CreateOffscreen({80, 60}, 4, &error);
    ASSERT_NE(target, nullptr) << error;
    GetRenderer().Render(list, *target);

    const std::string path = (std::filesystem::temp_directory_path() / "ps_gl_screenshot_test.png").string();
    ASSERT_TRUE(SaveScreenshot(*target, path, &error)) << error;
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels, so the buffer holds w * h * 4 bytes whatever the
    // file stores.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // Removed before the assertion so that no file is left behind if decoding failed.
    std::remove(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 60);
    const Image captured = CaptureScreenshot(*target);
    // Equal bytes also mean that the captured image stores its rows top first, as the file does.
    EXPECT_TRUE(std::equal(captured.pixels.begin(), captured.pixels.end(), png));
    // Alpha is every fourth byte, starting at index 3.
    for (int i = 3; i < w * h * 4; i += 4)
        ASSERT_EQ(png[i], 255);
    // Row 0 of the file is the top of the screen: the blended rect sits in the bottom-left.
    const unsigned char* topLeft = png;
    // Skips 59 rows of 80 * 4 bytes to reach the last one.
    const unsigned char* bottomLeft = png + size_t(h - 1) * size_t(w) * 4;
    // The clear colour's red is 0.2 * 255 = 51; half-transparent white over it gives (51 + 255) /
    // 2 = 153.
    EXPECT_NEAR(topLeft[0], 51, 2);
    EXPECT_NEAR(bottomLeft[0], (51 + 255) / 2, 3);
    stbi_image_free(png);

    EXPECT_FALSE(SaveScreenshot(*target, "/nonexistent/dir/shot.png", &error));
    // A target with a zero side is refused with null instead of being created empty.
    EXPECT_EQ(RenderTarget::CreateOffscreen({0, 10}, 0, &error), nullptr);
}

// The whole way a press takes in the game: SDL's event queue, the window's input state, the UI's event
// system and the on-screen stick.
TEST_F(WindowTest, MouseEventsFromTheWindowSteerTheOnScreenJoystick) {
    Window& window = *Env().window;
    testing::FrameHarness h;
    InputState input;
    // The UI keeps reading this local object, so it has to be detached before the test returns.
    ui::UiInput::UseExternal(&input);
    SceneObject* canvas = h.Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    SceneObject* es = h.Create("EventSystem");
    es->AddComponent<ui::EventSystem>();
    es->AddComponent<ui::StandaloneInputModule>();
    // Anchors from 0 to 1 with no size delta stretch the stick's area over the whole canvas, so a
    // press in the middle hits it.
    SceneObject* area = h.Spawn(R"({ "name": "Joystick", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "FloatingJoystick", "radius": 10, "deadZone": 0 } ] })",
                                &canvas->GetTransform());
    auto* stick = area->GetComponent<ui::FloatingJoystick>();
    // Sends one event and runs one frame, so press, drag and release are each seen in a frame of
    // their own.
    auto frame = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        // Motion and button events keep the window id at the same place, so this sets it for both.
        e.button.windowID = SDL_GetWindowID(window.Native());
        SDL_PushEvent(&e);
        window.PollEvents(input);
        h.Step();
    };
    const glm::vec2 perPoint = glm::vec2(window.DrawableSize()) / glm::vec2(window.WindowSize());
    const glm::ivec2 mid = window.WindowSize() / 2;
    // Rounded up so that the drag never falls short of the radius: at 1.5 pixels per point, 10
    // pixels need 7 points.
    const int step = int(std::ceil(10.0f / perPoint.x));  // a full deflection, in window points
    frame(SDL_MOUSEBUTTONDOWN, mid.x, mid.y);
    EXPECT_TRUE(stick->IsHeld());
    frame(SDL_MOUSEMOTION, mid.x, mid.y + step);  // down the window is down the screen
    EXPECT_NEAR(stick->Direction().x, 0.0f, 1e-4f);
    // Screen y grows upwards, so a drag down the window gives -1.
    EXPECT_NEAR(stick->Direction().y, -1.0f, 1e-4f);
    frame(SDL_MOUSEBUTTONUP, mid.x, mid.y + step);
    EXPECT_TRUE(stick->ReleasedThisFrame());
    EXPECT_FALSE(stick->IsHeld());
    ui::UiInput::UseExternal(nullptr);
    ui::Screen::Reset();
}

}  // namespace
}  // namespace engine::test
