#pragma once
// The progression side of headless runs: the summary's world, level, levels_completed and wallet (and the
// upgrade levels), and the purchase and win that --buy-upgrade and --win-level ask for. Those act once,
// as soon as the player's progress is loaded and a match scene with a wallet runs, and each prints one
// JSON line (flushed at once, so a script can act right after it).
#include <cstdio>

#include "app/Options.h"

namespace HeadlessProgression {

// Adds the summary's progression figures (once per process).
void AddSummary();

class Commands {
public:
    explicit Commands(const Options& options) : options(options) {}
    // Call after every frame; does its work once, when the progress is loaded. False once a command
    // failed (an unknown upgrade).
    bool AfterFrame(std::FILE* out);
    bool Pending() const;

private:
    const Options& options;
    bool bought = false;
    bool won = false;
};

}  // namespace HeadlessProgression
