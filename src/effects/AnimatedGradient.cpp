#include "src/effects/AnimatedGradient.h"

void AnimatedGradient::Add(const engine::Color& color, float time) {
    entries.insert(entries.begin(), engine::GradientColorKey{color, time});
}

void AnimatedGradient::Move(float speed) {
    if (entries.empty()) return;
    if (entries.size() > MAX_KEYS) entries.resize(MAX_KEYS);
    // From the last key to the first, so a key reaching the end can replace the one already there.
    for (size_t i = entries.size(); i-- > 0;) {
        engine::GradientColorKey key = entries[i];
        float time = key.time + speedFactor * speed;
        if (time >= 1) {
            if (entries.size() >= 2 && i == entries.size() - 2)
                entries.pop_back();
            else
                time = 1;
        }
        key.time = time;
        entries[i] = key;
    }
    gradient.colorKeys = entries;
}
