#pragma once

enum class FocusState { Hidden = 0, FadeIn = 1, Visible = 2, FadeOut = 3 };
// Whether an immediate show or hide raises its completion event.
enum class FocusEvents { Fire = 0, DontFire = 1 };
