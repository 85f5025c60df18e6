/*
 * Plays a set of effects at one point: it restarts the particle systems, requests a sound and a
 * vibration, then invokes an event. The output half logs the requests and forwards them to a
 * backend when one is set.
 */
#include "engine/fx/FeedbackPlayer.h"

#include <mutex>

#include "engine/core/Engine.h"

namespace engine {

ENGINE_REGISTER_TYPE(FeedbackPlayer)

void FeedbackPlayer::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("particles", particles);
    r.Field("sound", sound);
    r.Field("volume", volume);
    r.Field("vibrate", vibrate);
    r.Field("moveParticlesToPlayer", moveParticlesToPlayer);
    r.Field("cooldown", cooldown);
    r.Field("onPlay", onPlay);
    r.Method("Play", &FeedbackPlayer::Play);
    r.Method("Stop", &FeedbackPlayer::Stop);
}

void FeedbackPlayer::Play() {
    PlayAt(GetTransform().Position());
}

void FeedbackPlayer::PlayAt(const Vector3& position) {
    double now = Time::Elapsed();
    // A refused call leaves lastPlay alone, so repeated calls do not extend the wait: with a
    // cooldown of 0.5 and a play at 2.0, a call at 2.4 is dropped and one at 2.5 plays.
    if (cooldown > 0 && now - lastPlay < cooldown) return;
    lastPlay = now;
    ++playCount;
    for (auto& ref : particles) {
        ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        if (moveParticlesToPlayer) ps->GetTransform().SetPosition(position);
        if (!ps->GetGameObject().ActiveSelf()) ps->GetGameObject().SetActive(true);
        ps->Stop(true);
        ps->Play(true);
    }
    if (!sound.empty()) FeedbackOutput::PlaySound(sound, volume);
    if (vibrate) FeedbackOutput::Vibrate();
    // Since lastPlay is already set, a positive cooldown also holds back a listener that calls
    // Play.
    onPlay.Invoke();
}

void FeedbackPlayer::Stop() {
    for (auto& ref : particles)
        if (ParticleSystem* ps = ref.Get()) ps->Stop(true);
}

namespace {
std::mutex outputMutex;
FeedbackOutput::Backend* backend = nullptr;
std::vector<std::string>& Log() {
    static std::vector<std::string> played;
    return played;
}
// Once the log is full, further requests still reach the backend but go unrecorded until Clear.
constexpr size_t MAX_RECORDED = 4096;
}  // namespace

void FeedbackOutput::SetBackend(Backend* b) {
    std::lock_guard lock(outputMutex);
    backend = b;
}

void FeedbackOutput::PlaySound(const std::string& name, float volume) {
    std::lock_guard lock(outputMutex);
    if (Log().size() < MAX_RECORDED) Log().push_back(name);
    // Called with the mutex held, so a backend must not call back into PlaySound, Vibrate, Clear
    // or SetBackend.
    if (backend) backend->PlaySound(name, volume);
}

void FeedbackOutput::Vibrate() {
    std::lock_guard lock(outputMutex);
    if (Log().size() < MAX_RECORDED) Log().push_back("vibrate");
    if (backend) backend->Vibrate();
}

const std::vector<std::string>& FeedbackOutput::Played() {
    return Log();
}

void FeedbackOutput::Clear() {
    std::lock_guard lock(outputMutex);
    Log().clear();
}

}  // namespace engine
