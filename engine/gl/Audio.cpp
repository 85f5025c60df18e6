#include "engine/gl/Audio.h"

#include <SDL.h>

#include "engine/gl/SoundSynth.h"

namespace engine {

Audio* Audio::current = nullptr;

std::unique_ptr<Audio> Audio::Open(const AudioSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Audio> audio(new Audio());
    SDL_AudioSpec want{}, have{};
    want.freq = settings.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(settings.bufferFrames);
    want.callback = &Audio::Callback;
    want.userdata = audio.get();
    // SDL converts to whatever the device wants, so the mixer always sees 32-bit float stereo at this rate.
    audio->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio->device == 0) {
        if (error) *error = std::string("cannot open an audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->sampleRate = want.freq;
    // The sounds are in place before the callback can run.
    for (SynthSound& s : SynthesiseSounds(audio->sampleRate))
        audio->mixer.AddSound(s.name, std::move(s.samples));
    SDL_PauseAudioDevice(audio->device, 0);
    current = audio.get();
    return audio;
}

Audio::~Audio() {
    SDL_CloseAudioDevice(device);  // waits for a running callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (current == this) current = nullptr;
}

void Audio::Callback(void* self, unsigned char* stream, int bytes) {
    static_cast<Audio*>(self)->mixer.Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace engine
