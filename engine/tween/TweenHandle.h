#pragma once
// Handles to running tweens. A handle is a slot index plus the generation the slot had when the tween was
// made, so it reads as dead once its tween completed or was killed, even after the slot is reused; every
// call on a dead handle does nothing. Handles are small values: keep them, copy them, compare them.
//
//   TweenHandle t = Tweens::To(get, set, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(cb);
//
// Options are best set before the tween starts (on the frame it was made). A tween added to a sequence is
// driven by the sequence: its own Kill, Complete, Pause and Play calls are ignored, and its delay and
// loops are laid out when it is added (infinite loops count as one loop there).
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

struct AnimationCurve;
class Object;

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live tween
    friend bool operator==(TweenId, TweenId) = default;
};

enum class LoopType {
    Restart,      // each loop runs from the start value again
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last one ended (tweeners; sequences restart)
};

template <class Self>
class TweenHandleBase {
public:
    TweenHandleBase() = default;
    explicit TweenHandleBase(TweenId id) : id(id) {}

    TweenId Id() const { return id; }

    // ---- options (chainable) ----
    Self SetEase(Ease ease) const;
    // Overshoot for Back eases, amplitude for Elastic eases.
    Self SetEase(Ease ease, float overshootOrAmplitude) const;
    Self SetEase(Ease ease, float amplitude, float period) const;
    // The curve is copied; progress 0..1 is stretched over its keys up to the last one.
    Self SetEase(const AnimationCurve& curve) const;
    // A custom ease from progress 0..1 to eased progress.
    Self SetEase(std::function<float(float)> ease) const;
    Self SetDelay(float seconds) const;
    // loops: number of runs, -1 for endless (0 counts as 1).
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: advance with unscaled (real) time, unaffected by the time scale.
    Self SetUpdate(bool useUnscaledTime) const;
    // Associates the tween with a target for Kill(target) / Complete(target). With `alive`, the tween is
    // dropped without any callback as soon as alive() reads false, and the target is not touched again
    // (without it, an earlier SetLink stays in force).
    Self SetTarget(const void* target, std::function<bool()> alive = {}) const;
    // Ties the tween's life to an object: once it is destroyed the tween is dropped without callbacks.
    // Use it whenever the getter, setter or callbacks capture a component.
    Self SetLink(const Object& owner) const;

    // ---- callbacks (chainable; one of each kind, a later call replaces it) ----
    // When the tween starts, after its delay.
    Self OnStart(std::function<void()> cb) const;
    // After every step that wrote the value.
    Self OnUpdate(std::function<void()> cb) const;
    // At the end of each loop.
    Self OnStepComplete(std::function<void()> cb) const;
    // When the last loop ends or Complete() is called; the tween is gone afterwards.
    Self OnComplete(std::function<void()> cb) const;
    // When the tween is removed: after completion or on Kill (not when its target died).
    Self OnKill(std::function<void()> cb) const;

    // ---- control ----
    // Removes the tween; with complete, first sends it to its end as Complete() does.
    void Kill(bool complete = false) const;
    // Jumps to the end of the last loop, fires OnComplete and removes the tween. Endless tweens are left
    // running. withCallbacks: a sequence also fires the callbacks of what it contains on the way.
    void Complete(bool withCallbacks = false) const;
    void Pause() const;
    void Play() const;

    // ---- state ----
    // Not yet completed or killed.
    bool IsActive() const;
    // Active and not paused (a tween in its delay counts as playing).
    bool IsPlaying() const;
    // One loop, or all loops (infinite for endless tweens); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Time run since the start, loops included; delay excluded.
    float Elapsed() const;

    friend bool operator==(const TweenHandleBase& a, const TweenHandleBase& b) { return a.id == b.id; }

protected:
    Self Me() const { return Self(id); }
    TweenId id;
};

class TweenHandle : public TweenHandleBase<TweenHandle> {
public:
    using TweenHandleBase::TweenHandleBase;
};

// A timeline of tweens and callbacks. Items can be added until the sequence starts.
class SequenceHandle : public TweenHandleBase<SequenceHandle> {
public:
    using TweenHandleBase::TweenHandleBase;
    operator TweenHandle() const { return TweenHandle(id); }

    // After everything added so far.
    SequenceHandle Append(TweenHandle tween) const;
    // At the start time of the item added last.
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle Insert(float atTime, TweenHandle tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> cb) const;
    SequenceHandle InsertCallback(float atTime, std::function<void()> cb) const;
};

extern template class TweenHandleBase<TweenHandle>;
extern template class TweenHandleBase<SequenceHandle>;

}  // namespace engine
