// Mesa's EGL and llvmpipe keep a few allocations for the life of the process (and unload the driver that made
// them, so their frames cannot be named). They are not ours; leaks in our own code still fail the tests.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n";
}
