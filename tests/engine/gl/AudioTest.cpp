/*
 * Checks the mixer sample by sample, then the synthesised effects, then a real device opened
 * through SDL. The mixer tests queue sounds with Play and pull frames with Mix, so each expected
 * value can be worked out from the two constant-level sounds made in SetUp. A played sound reaches
 * a voice during the next Mix, and voices move on only as frames are mixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/gl/Audio.h"
#include "engine/gl/SoundSynth.h"

namespace engine {
namespace {

float Peak(const std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float v : buffer)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// The mixer is driven by hand here, as the audio callback would.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 100-frame level of 0.5 and a 10-frame burst at 0.25.
        tone = mixer.AddSound("tone", std::vector<float>(100, 0.5f));
        blip = mixer.AddSound("blip", std::vector<float>(10, 0.25f));
    }
    // Output is interleaved stereo, so frame i sits at 2 * i and 2 * i + 1. The 99 fill exposes
    // samples the mixer leaves unwritten, since even silence has to be stored.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(size_t(frames) * 2, 99.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
    AudioMixer mixer;
    int tone = -1, blip = -1;
};

TEST_F(AudioMixerTest, PlaysToTheEndThenFallsSilent) {
    EXPECT_EQ(Peak(Mix(16)), 0.0f);
    ASSERT_TRUE(mixer.Play("tone", 1.0f));
    std::vector<float> out = Mix(64);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], 0.5f);  // both channels
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    out = Mix(64);  // 36 frames remain
    EXPECT_EQ(out[2 * 35], 0.5f);
    EXPECT_EQ(out[2 * 36], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(Peak(Mix(64)), 0.0f);
}

TEST_F(AudioMixerTest, VoicesAddUpScaledByVolumeAndAreClamped) {
    mixer.Play(blip, 0.5f);
    mixer.Play(tone, 1.0f);
    std::vector<float> out = Mix(20);
    // 0.25 * 0.5 from the blip plus 0.5 * 1.0 from the tone.
    EXPECT_FLOAT_EQ(out[0], 0.625f);
    EXPECT_FLOAT_EQ(out[2 * 15], 0.5f);  // the blip is over
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
    mixer.SetMasterVolume(1.0f);
    // The first tone has used 21 of its 100 frames, so five tones sound together.
    for (int i = 0; i < 4; ++i)
        mixer.Play(tone, 1.0f);
    EXPECT_EQ(Peak(Mix(4)), 1.0f);  // 2.5 clamped
}

TEST_F(AudioMixerTest, MutingSilencesWithoutHoldingSoundsBack) {
    mixer.SetMuted(true);
    mixer.Play(tone, 1.0f);
    EXPECT_EQ(Peak(Mix(60)), 0.0f);
    mixer.SetMuted(false);
    std::vector<float> out = Mix(60);
    EXPECT_EQ(out[2 * 39], 0.5f);  // the tone went on during the mute: 40 frames were left
    EXPECT_EQ(out[2 * 40], 0.0f);
}

TEST_F(AudioMixerTest, RefusesUnknownSoundsAndOverflowAndStealsTheVoiceNearestItsEnd) {
    EXPECT_FALSE(mixer.Play("missing", 1.0f));
    EXPECT_FALSE(mixer.Play(tone, 0.0f));
    EXPECT_FALSE(mixer.Play(99, 1.0f));
    int accepted = 0;
    // Nothing is mixed inside the loop, so the queue can't drain and the last five calls are
    // refused.
    for (uint32_t i = 0; i < AudioMixer::QUEUE_SIZE + 5; ++i)
        accepted += mixer.Play(blip, 0.01f);
    EXPECT_EQ(accepted, int(AudioMixer::QUEUE_SIZE));
    Mix(1);  // drains the queue into the voices: all 32 taken
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::MAX_VOICES);
    EXPECT_TRUE(mixer.Play(tone, 1.0f));
    const std::vector<float> out = Mix(12);
    // The blips add 0.0025 each, at most 0.08 from 32 voices, so a level above 0.45 needs the
    // tone.
    EXPECT_GT(out[0], 0.45f);  // the tone got a voice
    // The blips had nine frames left after the single-frame mix, so by frame 11 the tone sounds
    // alone.
    EXPECT_NEAR(out[2 * 11], 0.5f, 1e-6f);
}

TEST(SoundSynth, EveryEffectIsShortAudibleAndInRange) {
    const std::vector<SynthSound> sounds = SynthesiseSounds(22050);
    ASSERT_EQ(sounds.size(), 5u);
    for (const SynthSound& s : sounds) {
        // At 22050 samples a second these bounds mean longer than a twentieth of a second and
        // shorter than one second.
        EXPECT_GT(s.samples.size(), 22050u / 20) << s.name;
        EXPECT_LT(s.samples.size(), 22050u) << s.name;
        EXPECT_GT(Peak(s.samples), 0.1f) << s.name;
        EXPECT_LE(Peak(s.samples), 1.0f) << s.name;
        EXPECT_LT(std::abs(s.samples.front()), 0.01f) << s.name;  // faded in and out: no click
        EXPECT_LT(std::abs(s.samples.back()), 0.01f) << s.name;
    }
    EXPECT_EQ(SynthesiseSounds(22050)[2].samples, sounds[2].samples);  // the same on every run
}

TEST(Audio, OpensADeviceWithTheEffectsAndPlaysByName) {
    // The dummy driver lets the test run without sound hardware, while a driver already chosen in
    // the environment is kept.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<Audio> audio = Audio::Open(AudioSettings{}, &error);
    if (!audio) GTEST_SKIP() << error;
    EXPECT_EQ(Audio::Current(), audio.get());
    for (const char* name : {"shot", "hit", "explosion", "coin", "powerup"})
        EXPECT_TRUE(audio->Play(name, 0.8f));
    EXPECT_FALSE(audio->Play("laser"));
    audio->SetMuted(true);
    EXPECT_TRUE(audio->IsMuted());
    // Destroying the device must also clear the current pointer, or later callers would reach a
    // dead object.
    audio.reset();
    EXPECT_EQ(Audio::Current(), nullptr);
}

}  // namespace
}  // namespace engine
