#pragma once
// Plays named transform clips on its object (a menu badge that bounces in, a banner that slides): one clip
// at a time, sampled every frame on scaled time. With `playAutomatically` the default clip (`clip`, else
// the first) plays each time the object is shown. A clip that does not loop stops on its last pose.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
    ENGINE_TYPE(Animation, Component)
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;

    // The default clip; false when there is none.
    bool Play();
    // False, and nothing changes, when no clip has that name.
    bool Play(const std::string& name);
    // The same for designer-wired calls.
    void PlayClip(std::string name) { Play(name); }
    // Back to the start of the current clip, shown at once.
    void Rewind();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    bool IsPlaying(const std::string& name) const;
    // The clip playing or last played; null before the first.
    const AnimationClip* CurrentClip() const;
    float Time() const { return time; }
    const AnimationClip* GetClip(const std::string& name) const;

    void OnEnable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // An index, not a pointer: `clips` may change while a clip plays.
    int current = -1;
    float time = 0;
    bool playing = false;
};

}  // namespace engine
