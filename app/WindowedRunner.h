#pragma once
// Plays the game in a window: SDL events become the frame's input, the engine steps on the real clock, the
// scenes are drawn and presented. With --screenshot it renders the first frames offscreen at a fixed step
// instead and writes the last one as a PNG.
#include "app/Options.h"

class WindowedRunner {
public:
    explicit WindowedRunner(const Options& options) : options(options) {}
    // Returns the process exit code.
    int Run();

private:
    const Options& options;
};
