/*
 * Turns calls on small handle values into changes to the tween records the manager owns. Each call
 * looks its id up again, so a handle whose tween is gone changes nothing, and chainable calls
 * still return a handle. Option setters write straight into the record, while Kill and Complete
 * are passed on to the manager. The sequence calls lay items out on a timeline and take over the
 * tweens they are given, until the sequence starts.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Runs body with r as the live record, or skips it, then returns the handle, so it must be the
// last statement of a function. Commas in body must stand inside parentheses; braces do not shield
// them from the preprocessor.
#define PS_TWEEN_WITH_RECORD(body)                                    \
    if (detail::TweenRecord* r = TweenManager::Instance().Find(id)) { \
        body;                                                         \
    }                                                                 \
    return Me();

template <class Self>
Self TweenHandleBase<Self>::SetEase(Ease ease) const {
    return SetEase(ease, DEFAULT_EASE_OVERSHOOT, DEFAULT_EASE_PERIOD);
}

template <class Self>
Self TweenHandleBase<Self>::SetEase(Ease ease, float overshootOrAmplitude) const {
    return SetEase(ease, overshootOrAmplitude, DEFAULT_EASE_PERIOD);
}

// Clears the curve and the custom function, because EaseOf prefers both to the named ease.
template <class Self>
Self TweenHandleBase<Self>::SetEase(Ease ease, float amplitude, float period) const {
    PS_TWEEN_WITH_RECORD({
        r->ease = ease;
        r->overshoot = amplitude;
        r->period = period;
        r->curve.reset();
        r->customEase = nullptr;
    })
}

template <class Self>
Self TweenHandleBase<Self>::SetEase(const AnimationCurve& curve) const {
    PS_TWEEN_WITH_RECORD({
        r->curve = std::make_shared<const AnimationCurve>(curve);
        r->customEase = nullptr;
    })
}

// An empty function here leaves neither curve nor custom ease, so the named ease applies again.
template <class Self>
Self TweenHandleBase<Self>::SetEase(std::function<float(float)> ease) const {
    PS_TWEEN_WITH_RECORD({
        r->customEase = std::move(ease);
        r->curve.reset();
    })
}

// Ignored once the tween has started or joined a sequence, where the delay is already part of the
// item's span.
template <class Self>
Self TweenHandleBase<Self>::SetDelay(float seconds) const {
    PS_TWEEN_WITH_RECORD(if (!r->started && !r->Nested()) r->delay = std::max(seconds, 0.0f))
}

// Any negative count becomes -1 and 0 becomes 1. A nested tween is refused because its span was
// computed from its loops when it was added.
template <class Self>
Self TweenHandleBase<Self>::SetLoops(int loops, LoopType type) const {
    PS_TWEEN_WITH_RECORD({
        if (r->Nested()) return Me();
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    })
}

// Read for top-level tweens only; a nested tween follows the time of its sequence.
template <class Self>
Self TweenHandleBase<Self>::SetUpdate(bool useUnscaledTime) const {
    PS_TWEEN_WITH_RECORD(r->useUnscaled = useUnscaledTime)
}

template <class Self>
Self TweenHandleBase<Self>::SetTarget(const void* target, std::function<bool()> alive) const {
    PS_TWEEN_WITH_RECORD({
        r->target = target;
        if (alive) r->alive = std::move(alive);
    })
}

template <class Self>
Self TweenHandleBase<Self>::SetLink(const Object& owner) const {
    PS_TWEEN_WITH_RECORD({
        const Handle h = owner.GetHandle();
        r->alive = [h] { return Object::IsAlive(h); };
    })
}

template <class Self>
Self TweenHandleBase<Self>::OnStart(std::function<void()> cb) const {
    PS_TWEEN_WITH_RECORD(r->onStart = std::move(cb))
}

template <class Self>
Self TweenHandleBase<Self>::OnUpdate(std::function<void()> cb) const {
    PS_TWEEN_WITH_RECORD(r->onUpdate = std::move(cb))
}

template <class Self>
Self TweenHandleBase<Self>::OnStepComplete(std::function<void()> cb) const {
    PS_TWEEN_WITH_RECORD(r->onStepComplete = std::move(cb))
}

template <class Self>
Self TweenHandleBase<Self>::OnComplete(std::function<void()> cb) const {
    PS_TWEEN_WITH_RECORD(r->onComplete = std::move(cb))
}

template <class Self>
Self TweenHandleBase<Self>::OnKill(std::function<void()> cb) const {
    PS_TWEEN_WITH_RECORD(r->onKill = std::move(cb))
}

#undef PS_TWEEN_WITH_RECORD

template <class Self>
void TweenHandleBase<Self>::Kill(bool complete) const {
    TweenManager& m = TweenManager::Instance();
    if (detail::TweenRecord* r = m.Find(id)) m.KillRecord(*r, id, complete);
}

template <class Self>
void TweenHandleBase<Self>::Complete(bool withCallbacks) const {
    TweenManager& m = TweenManager::Instance();
    if (detail::TweenRecord* r = m.Find(id)) m.CompleteRecord(*r, id, withCallbacks);
}

// A sequence moves its children without reading their paused flag, so only a top-level tween can
// be paused. IsPlaying asks the outermost sequence for the same reason.
template <class Self>
void TweenHandleBase<Self>::Pause() const {
    detail::TweenRecord* r = TweenManager::Instance().Find(id);
    if (r && !r->Nested()) r->paused = true;
}

template <class Self>
void TweenHandleBase<Self>::Play() const {
    detail::TweenRecord* r = TweenManager::Instance().Find(id);
    if (r && !r->Nested()) r->paused = false;
}

template <class Self>
bool TweenHandleBase<Self>::IsActive() const {
    return TweenManager::Instance().Find(id) != nullptr;
}

template <class Self>
bool TweenHandleBase<Self>::IsPlaying() const {
    TweenManager& m = TweenManager::Instance();
    const detail::TweenRecord* root = m.RootOf(m.Find(id));
    return root && !root->paused;
}

// A dead handle gives 0. Three loops of 0.5 s give 1.5 with loops and 0.5 without.
template <class Self>
float TweenHandleBase<Self>::Duration(bool includeLoops) const {
    const detail::TweenRecord* r = TweenManager::Instance().Find(id);
    if (!r) return 0.0f;
    return includeLoops ? static_cast<float>(r->TotalDuration()) : r->duration;
}

template <class Self>
float TweenHandleBase<Self>::Elapsed() const {
    const detail::TweenRecord* r = TweenManager::Instance().Find(id);
    return r ? static_cast<float>(std::max(r->elapsed, 0.0)) : 0.0f;
}

// The member bodies are visible only here, so a new handle type needs its own instantiation beside
// these.
template class TweenHandleBase<TweenHandle>;
template class TweenHandleBase<SequenceHandle>;

SequenceHandle SequenceHandle::Insert(float atTime, TweenHandle tween) const {
    TweenManager& m = TweenManager::Instance();
    detail::TweenRecord* seq = m.Find(id);
    detail::TweenRecord* child = m.Find(tween.Id());
    // Only a sequence that has not started takes items, and only top-level tweens that have not started.
    if (!seq || !seq->isSequence || seq->started || seq->Nested()) return *this;
    // A refused tween stays on its own and runs as before. Since both sides must be top-level and
    // differ, sequences cannot form a cycle.
    if (!child || child == seq || child->Nested() || child->started) return *this;
    if (child->Endless()) child->loops = 1;
    child->parent = id;
    child->paused = false;
    // Part of the delay may already have passed; on the timeline it counts in full again from the
    // item's start.
    child->delayElapsed = 0.0f;
    detail::SequenceItem item;
    item.start = std::max(atTime, 0.0f);
    // A delay of 0.2 and two loops of 0.5 span 1.2, so inserting at 1.0 makes an empty sequence
    // 2.2 long.
    item.span = child->delay + child->TotalDuration();
    item.child = tween.Id();
    seq->items.push_back(item);
    seq->lastItemStart = item.start;
    seq->duration = std::max(seq->duration, static_cast<float>(item.start + item.span));
    return *this;
}

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    const detail::TweenRecord* seq = TweenManager::Instance().Find(id);
    return seq ? Insert(seq->duration, tween) : *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    const detail::TweenRecord* seq = TweenManager::Instance().Find(id);
    return seq ? Insert(static_cast<float>(seq->lastItemStart), tween) : *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    detail::TweenRecord* seq = TweenManager::Instance().Find(id);
    if (seq && seq->isSequence && !seq->started && !seq->Nested()) {
        // Taken before the duration grows: after a 1 s tween and a 0.5 s interval, Join starts at
        // 1.0, where the interval began, not at 1.5.
        seq->lastItemStart = seq->duration;
        seq->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> cb) const {
    const detail::TweenRecord* seq = TweenManager::Instance().Find(id);
    return seq ? InsertCallback(seq->duration, std::move(cb)) : *this;
}

// An empty callback is refused without touching the timeline; one placed past the end lengthens
// the sequence to its time.
SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> cb) const {
    detail::TweenRecord* seq = TweenManager::Instance().Find(id);
    if (!seq || !seq->isSequence || seq->started || seq->Nested() || !cb) return *this;
    detail::SequenceItem item;
    item.start = std::max(atTime, 0.0f);
    item.callback = std::move(cb);
    seq->lastItemStart = item.start;
    seq->duration = std::max(seq->duration, static_cast<float>(item.start));
    seq->items.push_back(std::move(item));
    return *this;
}

}  // namespace engine
