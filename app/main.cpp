// planet-siege: the game. With --headless it runs the same scenes without a window.
#include <cstdio>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "src/time/NtpCheck.h"

#include <iostream>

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
    if (!options.ntpCheck.empty()) return RunNtpCheck(options.ntpCheck, std::cout, std::cerr);
    if (!options.headless) {
        // The window front end is not built yet: run headless and say so.
        std::fprintf(stderr, "planet-siege: no window front end in this build; running headless\n");
    }
    return HeadlessRunner(options).Run();
}
