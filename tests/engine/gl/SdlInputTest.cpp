/*
 * Feeds hand-made SDL events through the translator into an input state and checks the pointers,
 * keys and app events that come out. The fixture's helpers each fill one kind of event and pass it
 * on at once, so no event queue is involved. Frames matter: BeginFrame separates what happened now
 * from what happened before, and the tests call it wherever a phase, a delta or a freed id depends
 * on that.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "GlmPrint.h"
#include "engine/gl/SdlInput.h"

namespace engine {
namespace {

// Events are made by hand: the translation needs no window. The window is 100x200 points shown at twice the
// pixel density.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sizes go in as points, then pixels. The expected positions below follow from the ratio
        // of 2 and the height of 400 pixels.
        sdl.SetSizes({100, 200}, {200, 400});
        input.BeginFrame();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
            // Motion carries the left button's state, so a move after a press is a drag and a move
            // before it is hovering.
            e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
            // Other buttons leave the flag alone, since motion reports just the left one.
            if (button == SDL_BUTTON_LEFT) held = type == SDL_MOUSEBUTTONDOWN;
        }
        sdl.Handle(e, input);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // Touch positions are fractions of the window from 0 to 1 with y downwards, not points as
        // for the mouse.
        e.tfinger.x = x, e.tfinger.y = y;
        sdl.Handle(e, input);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        sdl.Handle(e, input);
    }
    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        sdl.Handle(e, input);
    }

    SdlInput sdl;
    InputState input;
    bool held = false;
};

TEST_F(SdlInputTest, TheLeftMouseButtonIsPointerZeroInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 10, 20);
    EXPECT_TRUE(input.Pointers().empty());  // hovering is not a touch
    // x is 10 * 2 = 20; y is flipped, 400 - 20 * 2 = 360.
    EXPECT_EQ(input.MousePosition(), glm::vec2(20, 360));
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    ASSERT_NE(input.FindPointer(0), nullptr);
    EXPECT_TRUE(input.FindPointer(0)->isMouse);
    EXPECT_EQ(input.FindPointer(0)->position, glm::vec2(20, 360));
    input.BeginFrame();
    Mouse(SDL_MOUSEMOTION, 30, 20);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Moved);
    // Moving 20 points to the right is 40 pixels.
    EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(40, 0));
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 20, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(input.GetMouseButton(1));
    // The button defaults to the left one, so this ends pointer 0 while the right button is still
    // down.
    Mouse(SDL_MOUSEBUTTONUP, 30, 20);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
    EXPECT_EQ(input.Pointers().size(), 1u);  // the right button makes no pointer
    // Mouse events that SDL makes up from touches are ignored: the touch is its own pointer.
    input.BeginFrame();
    input.BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdsAndKeepThemUntilLifted) {
    Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 1002, 0.1f, 0.9f);
    ASSERT_EQ(input.Pointers().size(), 2u);
    // 0.5 * 200 = 100 across, and (1 - 0.25) * 400 = 300 up from the bottom.
    EXPECT_EQ(input.FindPointer(0)->position, glm::vec2(100, 300));
    EXPECT_FALSE(input.FindPointer(0)->isMouse);
    EXPECT_NE(input.FindPointer(1), nullptr);
    input.BeginFrame();
    Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 1002, 0.2f, 0.9f);
    // A lifted finger stays listed as Ended until the next BeginFrame, which is what frees its id.
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
    EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Moved);
    input.BeginFrame();
    Finger(SDL_FINGERDOWN, 1003, 0.9f, 0.9f);  // id 0 is free again
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Began);
    EXPECT_NEAR(input.FindPointer(0)->position.x, 180.0f, 1e-3f);
    EXPECT_NEAR(input.FindPointer(0)->position.y, 40.0f, 1e-3f);
    Finger(SDL_FINGERUP, 4242, 0, 0);  // never went down
    // The two are fingers 1002 and 1003; the unknown lift neither adds nor removes a pointer.
    EXPECT_EQ(input.Pointers().size(), 2u);
}

TEST_F(SdlInputTest, KeysAndWindowStatesBecomeKeysAndAppEvents) {
    Key(SDL_KEYDOWN, SDLK_F3);
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_7);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);

    // No BeginFrame comes between these, so the events gather in one frame and their order can be
    // compared.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);  // a second restore (un-maximise) is no resume
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(input.AppEvents(), (std::vector<AppEvent>{AppEvent::Paused, AppEvent::FocusLost,
                                                        AppEvent::Resumed, AppEvent::FocusGained}));
    // No key-up was sent for A: without the release on focus loss it would stay held.
    EXPECT_FALSE(input.GetKey(KeyCode::A));  // released when focus went
    // The restore above ended the first pause, so this event has to set it again.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    sdl.Handle(background, input);
    EXPECT_TRUE(input.IsPaused());
}

}  // namespace
}  // namespace engine
