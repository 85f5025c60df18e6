#pragma once
// The audio device (SDL): the synthesised effects mixed in SDL's audio callback. Works with SDL's dummy
// driver, so runs without a sound card behave the same.
#include <memory>
#include <string>
#include <string_view>

#include "engine/gl/AudioMixer.h"

namespace engine {

struct AudioSettings {
    int frequency = 44100;
    int bufferFrames = 1024;
};

class Audio {
public:
    // Null, with the reason, when no audio device can be opened.
    static std::unique_ptr<Audio> Open(const AudioSettings& settings, std::string* error);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Starts a sound by name ("shot", "hit", "explosion", "coin", "powerup"); false if unknown. Game thread.
    bool Play(std::string_view name, float volume = 1.0f) { return mixer.Play(name, volume); }
    void SetMuted(bool muted) { mixer.SetMuted(muted); }
    bool IsMuted() const { return mixer.Muted(); }
    void SetVolume(float volume) { mixer.SetMasterVolume(volume); }
    int SampleRate() const { return sampleRate; }
    AudioMixer& Mixer() { return mixer; }

    // The device opened last and still open, for code that plays sounds without holding the device.
    static Audio* Current() { return current; }

private:
    Audio() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    AudioMixer mixer;
    unsigned int device = 0;
    int sampleRate = 0;
    static Audio* current;
};

}  // namespace engine
