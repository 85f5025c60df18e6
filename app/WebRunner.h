#pragma once
// Plays the game in a browser page: the page's animation frames drive the engine step, the canvas is the
// window, and the persistent data folder lives in the browser's IndexedDB storage (loaded before the game
// starts, written back after each save).
#include "app/Options.h"

// Starts the game once the stored data is loaded; returns at once (the page's frames carry it on).
int RunInBrowser(const Options& options);
