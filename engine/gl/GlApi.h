#pragma once
// The OpenGL entry points: loaded through libepoxy on desktops; in the browser, WebGL2 through the
// toolchain's OpenGL ES 3.0 headers.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
