/*
 * Computes five short effects sample by sample, each from its own formula of oscillators, noise
 * and a decaying envelope. SynthesiseSounds runs the generators, then fades and clamps every
 * result. Nothing is kept between calls, and each noise user starts from the same seed, which is
 * what makes the output repeatable.
 */
#include "engine/gl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float TWO_PI = 6.28318530718f;

// A small deterministic noise source, so the sounds do not change from run to run.
class Noise {
public:
    // One xorshift step. Dividing the 32-bit state by 2^31 gives 0..2, and subtracting 1 gives
    // -1..1.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }

private:
    // Must not be zero, since xorshift would then return zero forever.
    uint32_t state = 0x12345678u;
};

std::vector<float> Buffer(int rate, float seconds) {
    return std::vector<float>(size_t(float(rate) * seconds), 0.0f);
}

// Short fades at both ends keep a sound from clicking.
void Fade(std::vector<float>& s, int rate) {
    // Two milliseconds, 88 samples at 44100 Hz, but at most half the sound so the two fades never
    // overlap. An empty sound gives 0 and skips the loop.
    const size_t edge = std::min(s.size() / 2, size_t(rate / 500));
    for (size_t i = 0; i < edge; ++i) {
        const float g = float(i) / float(edge);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

std::vector<float> Shot(int rate) {
    // A quick downward chirp of a soft square wave.
    std::vector<float> s = Buffer(rate, 0.09f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(rate), k = t / 0.09f;
        // Falls from 1400 Hz to 350 Hz, passing 700 Hz halfway.
        const float freq = 1400.0f * std::pow(0.25f, k);
        // Phase is summed step by step, so the changing pitch bends the wave without jumps.
        phase += TWO_PI * freq / float(rate);
        const float square = std::tanh(4.0f * std::sin(phase));
        s[i] = 0.35f * square * std::exp(-5.0f * k);
    }
    return s;
}

std::vector<float> Hit(int rate) {
    // A thump with a burst of noise on top.
    std::vector<float> s = Buffer(rate, 0.12f);
    Noise noise;
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float k = float(i) / float(s.size());
        phase += TWO_PI * (220.0f - 120.0f * k) / float(rate);
        // The extra (1 - k) makes the noise die away before the thump does.
        s[i] = (0.5f * std::sin(phase) + 0.35f * noise.Next() * (1.0f - k)) * std::exp(-6.0f * k);
    }
    return s;
}

std::vector<float> Explosion(int rate) {
    // Noise through a low-pass whose cut-off falls, with a long decay and a low rumble.
    std::vector<float> s = Buffer(rate, 0.7f);
    Noise noise;
    float low = 0.0f, phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float k = float(i) / float(s.size());
        // From 2460 Hz at the start down to 180 Hz at the end.
        const float cutoff = 2400.0f * std::pow(0.05f, k) + 60.0f;
        // The one-pole filter's step towards its input: 2460 Hz at a rate of 44100 gives about
        // 0.30, and a lower cut-off gives a smaller, smoother step.
        const float a = 1.0f - std::exp(-TWO_PI * cutoff / float(rate));
        low += a * (noise.Next() - low);
        phase += TWO_PI * 55.0f / float(rate);
        // The last factor ramps up over the first 1/80 of the sound, about 9 ms.
        s[i] = (0.9f * low + 0.3f * std::sin(phase)) * std::exp(-4.0f * k) * std::min(1.0f, k * 80.0f);
    }
    return s;
}

std::vector<float> Coin(int rate) {
    // Two bell-like notes, B5 then E6.
    std::vector<float> s = Buffer(rate, 0.28f);
    const size_t split = size_t(0.07f * float(rate));
    for (size_t i = 0; i < s.size(); ++i) {
        const bool second = i >= split;
        // Time restarts at the second note, so its sine begins at zero and its decay at full
        // level.
        const float t = float(second ? i - split : i) / float(rate);
        const float freq = second ? 1318.5f : 987.8f;
        const float tone = std::sin(TWO_PI * freq * t) + 0.3f * std::sin(TWO_PI * 2.0f * freq * t);
        s[i] = 0.3f * tone * std::exp(-(second ? 9.0f : 20.0f) * t);
    }
    return s;
}

std::vector<float> PowerUp(int rate) {
    // A rising arpeggio with a vibrato tail.
    std::vector<float> s = Buffer(rate, 0.45f);
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(rate);
        // Each note lasts 0.07 s, so t = 0.15 gives note 2; the cap holds the last note to the
        // end.
        const int n = std::min(3, int(t / 0.07f));
        const float freq = notes[n] * (1.0f + 0.01f * std::sin(TWO_PI * 7.0f * t));
        phase += TWO_PI * freq / float(rate);
        // Time since the note began, which restarts the envelope while the phase runs on unbroken.
        const float local = t - 0.07f * float(n);
        s[i] = 0.28f * (std::sin(phase) + 0.25f * std::sin(2.0f * phase)) *
               std::exp(-(n == 3 ? 5.0f : 12.0f) * local);
    }
    return s;
}

}  // namespace

std::vector<SynthSound> SynthesiseSounds(int rate) {
    std::vector<SynthSound> out = {{"shot", Shot(rate)},
                                   {"hit", Hit(rate)},
                                   {"explosion", Explosion(rate)},
                                   {"coin", Coin(rate)},
                                   {"powerup", PowerUp(rate)}};
    for (SynthSound& s : out) {
        Fade(s.samples, rate);
        // The explosion's parts can add up to 1.2 before its envelope, so the range is enforced
        // here.
        for (float& v : s.samples)
            v = std::clamp(v, -1.0f, 1.0f);
    }
    return out;
}

}  // namespace engine
