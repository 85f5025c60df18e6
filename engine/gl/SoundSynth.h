#pragma once
// The game's few sound effects, synthesised at start-up so no audio files are needed. Each is mono, in
// -1..1, at the given sample rate, and the same on every run.
#include <string>
#include <vector>

namespace engine {

struct SynthSound {
    std::string name;
    std::vector<float> samples;
};

// "shot", "hit", "explosion", "coin", "powerup".
std::vector<SynthSound> SynthesiseSounds(int sampleRate);

}  // namespace engine
