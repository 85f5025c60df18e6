#pragma once
// A Timer on the match's game time, which stops while the match is paused. The framework cannot see the
// game's controller, so the running controller hands its clock in with SetGameTimeSource (and clears it
// when it goes away); without a source the game time reads 0.
#include <functional>

#include "src/core/Timer.h"

class GameTimer : public Timer {
public:
    using Timer::Timer;

    float CurrentTime() const override;

    // Main thread only. An empty function clears the source.
    static void SetGameTimeSource(std::function<float()> source);
    static bool HasGameTimeSource();
    // The source's value, or 0 without one.
    static float GameTime();
};
