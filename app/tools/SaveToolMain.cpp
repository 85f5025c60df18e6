#include <cstdio>
#include <iostream>

#include "app/tools/SaveTool.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    // Errors are reported by the tool itself; the platform log's echo would repeat them.
    engine::Log::SetEcho(false);
    std::ios::sync_with_stdio(false);
    const int rc =
        RunSaveTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return rc == 0 ? 1 : rc;
    return rc;
}
