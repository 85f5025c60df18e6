#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FocusPause.h"
#include "tests/support/FrameHarness.h"

namespace engine {
namespace {

class AppCallRecorder : public Component {
    ENGINE_TYPE(AppCallRecorder, Component)
public:
    std::vector<std::string> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
};
ENGINE_REGISTER_TYPE(AppCallRecorder)

// Each row: the events of one frame, then what the components heard in that frame and whether the game is
// paused after it.
struct Frame {
    std::vector<AppEvent> events;
    std::vector<std::string> heard;
    bool paused;
};

TEST(FocusPause, PausesWhileUnfocusedOrInTheBackgroundAndResumesOnlyWhenBothAreBack) {
    testing::FrameHarness h;
    auto* rec = h.Add<AppCallRecorder>("Recorder");
    const std::vector<Frame> frames = {
        {{}, {}, false},
        {{AppEvent::FocusLost}, {"blur", "pause"}, true},
        {{AppEvent::FocusLost}, {}, true},  // repeated: nothing new
        {{AppEvent::FocusGained}, {"focus", "resume"}, false},
        {{AppEvent::Paused}, {"pause"}, true},
        {{AppEvent::FocusLost}, {"blur"}, true},
        {{AppEvent::Resumed}, {}, true},  // back from the background, but still without focus
        {{AppEvent::FocusGained}, {"focus", "resume"}, false},
        {{AppEvent::FocusLost, AppEvent::FocusGained}, {"blur", "focus"}, false},  // a blink within one frame
    };
    InputState input;
    FocusPause pause;
    for (size_t i = 0; i < frames.size(); ++i) {
        input.BeginFrame();
        for (AppEvent e : frames[i].events)
            input.PushAppEvent(e);
        rec->calls.clear();
        EXPECT_EQ(pause.Update(h.GetEngine(), input), frames[i].paused) << "frame " << i;
        EXPECT_EQ(rec->calls, frames[i].heard) << "frame " << i;
        EXPECT_EQ(h.GetEngine().IsPaused(), frames[i].paused) << "frame " << i;
    }
}

}  // namespace
}  // namespace engine
