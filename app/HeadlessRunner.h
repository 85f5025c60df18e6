#pragma once
// Runs the game's scenes without a window at a fixed 1/60 s step and reports a one-line JSON summary.
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"

namespace engine {
class Engine;
}

class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : options(options) {}
    // Returns the process exit code.
    int Run();

private:
    const Options& options;
};

// Loads the build list and the first scene (or --scene). Returns false with a message on failure.
bool BootScenes(engine::Engine& engine, const Options& options, std::string& error);
