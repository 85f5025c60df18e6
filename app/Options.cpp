/*
 * Turns the command line into an Options record and holds the help text. ParseOptions walks the
 * arguments once, matching each against the known options and fetching values through a local
 * helper that moves the loop index on. Numbers go through one strict parser with a range per
 * option. Rules that tie options together are checked after the loop, when the whole line has been
 * read. The first mistake ends the parse with a message in error, and fields set before it keep
 * their new values.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace {

// The whole string must be a number: "12x" stops at the x and fails, and so do an empty string, a
// leading space or a plus sign. A number too big for long long fails through ec. The output can be
// written even when the range test then refuses it, so callers use it only after true.
bool ParseInt(const char* s, long long min, long long max, long long& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end && out >= min && out <= max;
}

}  // namespace

// The literals join into one string that lives as long as the program, so the caller must not free
// it. The options and defaults are written out by hand; a change in ParseOptions or in the Options
// defaults has to be repeated here.
const char* UsageText() {
    return "Usage: planet-siege [options]\n"
           "\n"
           "Planet Siege: fly a ship over a small planet and hold off waves of enemies.\n"
           "\n"
           "Options:\n"
           "  --headless           run without a window at a fixed 1/60 s step and print a JSON summary\n"
           "  --frames N           stop after N frames\n"
           "  --autoplay           let the built-in pilot fly and press the menus' buttons (always on\n"
           "                       in headless runs)\n"
           "  --assets DIR         content folder (default: assets)\n"
           "  --scene NAME         start from this scene instead of the boot scene\n"
           "  --seed N             seed the shared random generator (repeatable runs)\n"
           "  --screenshot FILE    render --frames frames (default 60) offscreen and write the last as a "
           "PNG\n"
           "  --size WxH           window or screenshot size (default 1080x1920, scaled to fit)\n"
           "  --mute               no sound\n"
           "  --consent ask|accept|decline  answer the consent question (default: ask at a window,\n"
           "                       decline in headless and screenshot runs)\n"
           "  --analytics-url URL  send analytics events to this collector instead of the content's\n"
           "  --ntp-check HOST[:PORT]  query a time server once with the game's client and report\n"
           "  --buy-upgrade NAME   headless: buy one level of this upgrade (internal name) and save\n"
           "  --win-level          headless: win the running match (its level counts as won) and save\n"
           "  --levels N           headless: play N matches from the boot scene through the menus, printing\n"
           "                       one JSON line per match before the summary\n"
           "  --end-screen win|loss  screenshots: open the match's end screen in that form once it runs\n"
           "  --help               show this text\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    // Index 0 is the program name. A repeated option overwrites the earlier value, and --help does
    // not end the loop, so a bad option after it still fails.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the argument after the current option, or null with error set. Whatever comes
        // next counts as the value, even with a leading dash, so "--frames -5" reaches the range
        // check and is refused there.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // An empty value is a mistake (an unset shell variable, say), never the same as leaving the
            // option out.
            if (argv[i + 1][0] == '\0') {
                error = std::string(name) + " needs a value, not an empty one";
                return nullptr;
            }
            // Moves the loop's own index, so the value is not read as an option on the next pass.
            return argv[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--win-level") {
            out.winLevel = true;
        } else if (a == "--buy-upgrade") {
            const char* v = value("--buy-upgrade");
            if (!v) return false;
            out.buyUpgrade = v;
        } else if (a == "--levels") {
            const char* v = value("--levels");
            if (!v) return false;
            // 0 is refused because Options uses it for "not given". The upper limit also keeps the
            // headless frame cap within an int: 36000 frames times 10000 matches is 360000000.
            if (!ParseInt(v, 1, 10000, n)) {
                error = "--levels takes a number of matches from 1 to 10000, not '" + std::string(v) + "'";
                return false;
            }
            out.levels = int(n);
        } else if (a == "--end-screen") {
            const char* v = value("--end-screen");
            if (!v) return false;
            out.endScreen = v;
            if (out.endScreen != "win" && out.endScreen != "loss") {
                error = "--end-screen takes win or loss, not '" + out.endScreen + "'";
                return false;
            }
        } else if (a == "--mute") {
            out.mute = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            // 0 is a valid count and differs from the default of -1, which means that no limit was
            // given.
            if (!ParseInt(v, 0, 100000000, n)) {
                error = "--frames takes a whole number of frames, not '" + std::string(v) + "'";
                return false;
            }
            out.frames = int(n);
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            // Parsed as long long, so the top value 4294967295 fits before it is narrowed to 32
            // bits. The field is optional, which keeps a seed of 0 apart from no seed.
            if (!ParseInt(v, 0, 0xffffffffLL, n)) {
                error = "--seed takes a number from 0 to 4294967295, not '" + std::string(v) + "'";
                return false;
            }
            out.seed = uint32_t(n);
        } else if (a == "--assets") {
            const char* v = value("--assets");
            if (!v) return false;
            out.assets = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            out.scene = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (a == "--consent") {
            const char* v = value("--consent");
            if (!v) return false;
            out.consent = v;
            // Only a value from the command line is checked; without the option the field stays
            // empty, which leaves the choice to the kind of run.
            if (out.consent != "ask" && out.consent != "accept" && out.consent != "decline") {
                error = "--consent takes ask, accept or decline, not '" + out.consent + "'";
                return false;
            }
        } else if (a == "--analytics-url") {
            const char* v = value("--analytics-url");
            if (!v) return false;
            out.analyticsUrl = v;
            if (out.analyticsUrl.rfind("http://", 0) != 0 && out.analyticsUrl.rfind("https://", 0) != 0) {
                error = "--analytics-url takes an http:// or https:// URL, not '" + out.analyticsUrl + "'";
                return false;
            }
        } else if (a == "--ntp-check") {
            const char* v = value("--ntp-check");
            if (!v) return false;
            out.ntpCheck = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            std::string s = v;
            auto x = s.find('x');
            long long w = 0, h = 0;
            // Splits at the first x, so "540x960" gives 540 and 960, while "1080x1920x2" fails on
            // its second part, "1920x2". The npos test must come first, since the substr calls
            // rely on a real position. Each side must be from 16 to 8192.
            if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), 16, 8192, w) ||
                !ParseInt(s.substr(x + 1).c_str(), 16, 8192, h)) {
                error = "--size takes WIDTHxHEIGHT, e.g. 540x960, not '" + s + "'";
                return false;
            }
            // Both fields are set only after both halves have parsed, so a bad size leaves the
            // earlier pair whole.
            out.width = int(w);
            out.height = int(h);
        } else {
            // The form with an equals sign ends up here too: "--frames=10" matches no name above.
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Checked after the loop so that the order does not matter: "--win-level --headless" is
    // accepted. With both commands given, the message names --win-level.
    if ((!out.buyUpgrade.empty() || out.winLevel) && !out.headless) {
        error =
            std::string(out.winLevel ? "--win-level" : "--buy-upgrade") + " works in --headless runs only";
        return false;
    }
    if (out.levels > 0 && !out.headless) {
        error = "--levels works in --headless runs only";
        return false;
    }
    if (!out.endScreen.empty() && out.screenshot.empty()) {
        error = "--end-screen works with --screenshot only";
        return false;
    }
    return true;
}
