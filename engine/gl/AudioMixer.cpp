/*
 * Mixes mono sounds into a stereo buffer. Play puts requests in a ring queue that Mix empties on
 * the audio thread, so neither side takes a lock. Sounds are read there without synchronisation,
 * so they must be added before mixing starts.
 */
#include "engine/gl/AudioMixer.h"

#include <algorithm>

namespace engine {

int AudioMixer::AddSound(std::string name, std::vector<float> samples) {
    sounds.push_back({std::move(name), std::move(samples)});
    return int(sounds.size() - 1);
}

int AudioMixer::Find(std::string_view name) const {
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].name == name) return int(i);
    return -1;
}

// Only one thread may call this, since head has a single writer. The negated test also rejects a
// NaN volume, and a full queue drops the request.
bool AudioMixer::Play(int sound, float volume) {
    if (sound < 0 || sound >= int(sounds.size()) || !(volume > 0.0f)) return false;
    const uint32_t h = head.load(std::memory_order_relaxed);
    if (h - tail.load(std::memory_order_acquire) >= QUEUE_SIZE) return false;
    queue[h % QUEUE_SIZE] = Request{sound, std::min(volume, 4.0f)};
    // Release publishes the request before the new head, pairing with the acquire in Mix.
    head.store(h + 1, std::memory_order_release);
    return true;
}

void AudioMixer::Start(const Request& r) {
    // A free voice, or else the one nearest its end gives way.
    Voice* chosen = nullptr;
    size_t leastLeft = SIZE_MAX;
    for (Voice& v : voices) {
        if (v.sound < 0) {
            chosen = &v;
            break;
        }
        // Cannot wrap below zero, because Mix frees a voice once it reaches its end.
        const size_t left = sounds[size_t(v.sound)].samples.size() - v.position;
        if (left < leastLeft) {
            leastLeft = left;
            chosen = &v;
        }
    }
    *chosen = Voice{r.sound, 0, r.volume};
}

void AudioMixer::Mix(float* stereo, int frames) {
    const uint32_t h = head.load(std::memory_order_acquire);
    uint32_t t = tail.load(std::memory_order_relaxed);
    for (; t != h; ++t)
        Start(queue[t % QUEUE_SIZE]);
    tail.store(t, std::memory_order_release);

    std::fill(stereo, stereo + size_t(frames) * 2, 0.0f);
    const bool silent = muted.load(std::memory_order_relaxed);
    const float gain = master.load(std::memory_order_relaxed);
    int playing = 0;
    for (Voice& v : voices) {
        if (v.sound < 0) continue;
        const std::vector<float>& samples = sounds[size_t(v.sound)].samples;
        const size_t count = std::min(size_t(frames), samples.size() - v.position);
        if (!silent) {
            const float g = v.volume * gain;
            for (size_t i = 0; i < count; ++i) {
                const float s = samples[v.position + i] * g;
                stereo[2 * i] += s;
                stereo[2 * i + 1] += s;
            }
        }
        // Advances even when muted, so unmuting picks sounds up where they would have been.
        v.position += count;
        if (v.position >= samples.size())
            v.sound = -1;
        else
            ++playing;
    }
    // Overlapping voices can add up past full scale.
    for (int i = 0; i < frames * 2; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
    active.store(playing, std::memory_order_relaxed);
}

}  // namespace engine
