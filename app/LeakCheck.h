#pragma once
// Leak-checker support for sanitizer builds; nothing happens in others.

// Keeps every shared library loaded so far (the GL driver among them) loaded to the end of the process, so
// the leak checker can still name the frames of the driver's own lifetime allocations and suppress them.
void PinLoadedLibraries();
