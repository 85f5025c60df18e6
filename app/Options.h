#pragma once
// The command line of planet-siege.
#include <optional>
#include <string>

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: until the game quits (headless: a default cap)
    std::string assets = "assets";
    std::string scene;  // empty: the boot scene
    std::optional<uint32_t> seed;
    bool autoplay = false;
    std::string screenshot;
    int width = 1080;
    int height = 1920;
    bool mute = false;
    std::string ntpCheck;
    // Headless: buy the upgrade of this internal name / win the current level, once the progress is loaded.
    std::string buyUpgrade;
    bool winLevel = false;
    // "ask", "accept" or "decline"; empty: ask at a window, decline in headless and screenshot runs.
    std::string consent;
    // Overrides the content's analytics collect URL when not empty.
    std::string analyticsUrl;
    // Headless: play this many matches from the boot scene through the menus, one JSON line each (0: one
    // match, or what --frames allows).
    int levels = 0;
    // Screenshots: open the running match's end screen in this form ("win" or "loss") once it runs.
    std::string endScreen;
};

// Parses argv; on a bad option returns false with `error` set.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();
