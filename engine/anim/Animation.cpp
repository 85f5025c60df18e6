/*
 * Plays one clip at a time on the object's transform. Play looks a clip up by name, keeps its
 * index and shows its first pose; Update then advances the time, wraps or stops it at the clip's
 * length and samples again. The index outlives playback, so Rewind still works on a finished clip.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animation)

void Animation::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("clips", clips);
    r.Field("clip", clip);
    r.Field("playAutomatically", playAutomatically);
    r.Method("Play", &Animation::PlayClip);
    r.Method("Rewind", &Animation::Rewind);
    r.Method("Stop", &Animation::Stop);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* Animation::CurrentClip() const {
    // The index may be stale after clips shrinks: 2 in a list of two gives null.
    return current >= 0 && size_t(current) < clips.size() ? &clips[size_t(current)] : nullptr;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationClip* c = CurrentClip();
    return playing && c && c->name == name;
}

bool Animation::Play() {
    // A default name that matches no clip gives false; it does not fall back to the first clip.
    if (!clip.empty()) return Play(clip);
    if (clips.empty()) return false;
    return Play(clips.front().name);
}

bool Animation::Play(const std::string& name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != name) continue;
        current = int(i);
        time = 0;
        playing = true;
        clips[i].Sample(GetTransform(), 0);
        return true;
    }
    return false;
}

void Animation::Rewind() {
    time = 0;
    if (const AnimationClip* c = CurrentClip()) c->Sample(GetTransform(), 0);
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    const AnimationClip* c = CurrentClip();
    if (!playing || !c) return;
    time += Time::DeltaTime();
    const float length = c->Length();
    if (time >= length) {
        // A looping clip of length 0 stops instead, since fmod by 0 gives NaN. With length 2, time
        // 4.5 wraps to 0.5.
        if (c->loop && length > 0) {
            time = std::fmod(time, length);
        } else {
            time = length;
            playing = false;
        }
    }
    c->Sample(GetTransform(), time);
}

}  // namespace engine
