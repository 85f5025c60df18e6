// planet-siege: the game, in a window; with --headless the same scenes without one.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#if defined(__EMSCRIPTEN__)
#include "app/WebRunner.h"
#elif defined(PS_HAVE_WINDOW)
#include "app/WindowedRunner.h"
#include "src/game/player/ShipPilot.h"
#endif
#include "src/analytics/DeltaDnaSettings.h"
#include "src/game/analytics/CheckForGDPR.h"
#include "src/time/NtpCheck.h"

namespace {
// Runs without a player (headless, screenshots) decline unless told otherwise.
void ApplyConsentOptions(const Options& options) {
    using Answer = CheckForGDPR::ScriptedAnswer;
    Answer answer = options.headless || !options.screenshot.empty() ? Answer::Decline : Answer::Ask;
    if (options.consent == "ask") answer = Answer::Ask;
    if (options.consent == "accept") answer = Answer::Accept;
    if (options.consent == "decline") answer = Answer::Decline;
    CheckForGDPR::SetScriptedAnswer(answer);
    if (!options.analyticsUrl.empty()) DeltaDnaSettings::SetCollectUrlOverride(options.analyticsUrl);
}

int Play(const Options& options) {
    if (!options.ntpCheck.empty()) return RunNtpCheck(options.ntpCheck, std::cout, std::cerr);
    ApplyConsentOptions(options);
#if defined(__EMSCRIPTEN__)
    return RunInBrowser(options);
#elif defined(PS_HAVE_WINDOW)
    // A screenshot is drawn offscreen, so it needs no display even with --headless.
    if (!options.headless || !options.screenshot.empty()) {
        // At a window the player flies; a screenshot has no player, so its pilot flies as in headless runs.
        ShipPilot::SetAutoplay(options.autoplay || !options.screenshot.empty());
        return WindowedRunner(options).Run();
    }
#else
    if (!options.screenshot.empty()) {
        std::fprintf(stderr,
                     "planet-siege: --screenshot needs the window front end, which this build lacks\n");
        return 1;
    }
    if (!options.headless)
        std::fprintf(stderr, "planet-siege: this build has no window front end; running headless\n");
#endif
    return HeadlessRunner(options).Run();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "planet-siege: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    // Content or save errors that no component handled end the run with their message and a failure
    // status, not with an abort.
    try {
        return Play(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "planet-siege: %s\n", e.what());
        return 1;
    }
}
