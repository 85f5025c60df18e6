#pragma once
// The pulsing glow of an affordable upgrade: while shown, a position that runs 0 -> 1 -> 0 at one unit a
// second, blending the hidden colour into the highlight colour and back. Turning it on or off restarts it
// from the hidden colour.
#include "engine/math/Color.h"

struct GlowPulse {
    bool showHighlight = false;
    float lerp = 0;
    bool goingUp = true;

    // Sets whether the glow shows; true when that changed (the pulse then starts again).
    bool Refresh(bool show) {
        if (show == showHighlight) return false;
        showHighlight = show;
        goingUp = true;
        lerp = 0;
        return true;
    }
    void Tick(float dt) {
        if (!showHighlight) return;
        lerp += goingUp ? dt : -dt;
        if (lerp <= 0 || lerp >= 1) goingUp = !goingUp;
    }
    engine::Color ColorOf(const engine::Color& hidden, const engine::Color& highlight) const {
        return engine::Color::Lerp(hidden, highlight, lerp);
    }
};
