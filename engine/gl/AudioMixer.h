#pragma once
// Mixes sound effects into the audio device's buffers. Play requests from the game thread go through a
// lock-free single-producer queue, so starting a sound never waits for the audio thread and the audio thread
// never waits for the game. Sounds are registered before the device starts and are not changed after.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr int MAX_VOICES = 32;
    static constexpr uint32_t QUEUE_SIZE = 64;

    // Before mixing starts.
    int AddSound(std::string name, std::vector<float> samples);
    int Find(std::string_view name) const;  // -1 when unknown
    int SoundCount() const { return int(sounds.size()); }
    size_t SoundLength(int sound) const { return sounds[size_t(sound)].samples.size(); }

    // Game thread. False for an unknown sound, a volume of zero or less, or a full queue.
    bool Play(int sound, float volume = 1.0f);
    bool Play(std::string_view name, float volume = 1.0f) { return Play(Find(name), volume); }
    void SetMuted(bool muted) { this->muted.store(muted, std::memory_order_relaxed); }
    bool Muted() const { return muted.load(std::memory_order_relaxed); }
    void SetMasterVolume(float volume) {
        master.store(volume < 0.0f ? 0.0f : volume, std::memory_order_relaxed);
    }
    float MasterVolume() const { return master.load(std::memory_order_relaxed); }
    int ActiveVoices() const { return active.load(std::memory_order_relaxed); }

    // Audio thread: writes `frames` interleaved stereo frames. Muted, the voices still run on in silence, so
    // unmuting does not bring back sounds that should have finished.
    void Mix(float* stereo, int frames);

private:
    struct Sound {
        std::string name;
        std::vector<float> samples;
    };
    struct Request {
        int sound;
        float volume;
    };
    struct Voice {
        int sound = -1;
        size_t position = 0;
        float volume = 0.0f;
    };
    void Start(const Request& r);

    std::vector<Sound> sounds;
    std::array<Request, QUEUE_SIZE> queue{};
    std::atomic<uint32_t> head{0}, tail{0};  // the game writes at head, the audio thread reads at tail
    std::array<Voice, MAX_VOICES> voices{};
    std::atomic<bool> muted{false};
    std::atomic<float> master{1.0f};
    std::atomic<int> active{0};
};

}  // namespace engine
