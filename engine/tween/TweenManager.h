#pragma once
// Owns every tween and advances them once per frame, after routines and before LateUpdate:
//
//   TweenManager::Instance().Update(scaledDelta, unscaledDelta);
//
// Tweens advance in creation order, so of two tweens on one value the later one wins. A tween made during
// an Update (say, in another's OnComplete) first advances on the next Update. Callbacks may freely create,
// kill or complete tweens, including the one calling them. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

namespace detail {
struct TweenRecord;
struct SequenceItem;
}  // namespace detail

class TweenManager {
public:
    static TweenManager& Instance();

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDelta, float unscaledDelta);

    // A tween of `duration` seconds driving `plugin`. Shortcuts in Tweens.h build the plugins.
    TweenHandle CreateTween(std::unique_ptr<ITweenPlugin> plugin, float duration);
    SequenceHandle CreateSequence();

    // Act on the tweens (and sequences) associated with target through SetTarget, and on every sequence
    // that holds one of them: the whole sequence is killed or completed, so the target stops moving.
    // Return how many tweens were affected. Complete leaves endless tweens running.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target, bool withCallbacks = false);
    bool IsTweening(const void* target) const;
    // Kills everything without callbacks (scene teardown, tests).
    void KillAll();
    // Active top-level tweens and sequences.
    size_t ActiveCount() const;

private:
    template <class>
    friend class TweenHandleBase;
    friend class SequenceHandle;
    using Record = detail::TweenRecord;

    TweenManager();

    Record* Find(TweenId id) const;
    TweenId Allocate();
    Record* RootOf(Record* r) const;

    void Advance(Record& r, TweenId id, float dt);
    bool StartUp(Record& r, TweenId id, bool fire);
    void GotoElapsed(Record& r, TweenId id, double elapsed, bool fireSelf, bool fireNested);
    void ApplyTweener(Record& r, double elapsed);
    void WalkSequence(Record& r, TweenId id, double elapsed, bool fire);
    void DriveItems(Record& seq, TweenId seqId, double from, double to, bool fire);
    void RewindChildren(Record& seq, TweenId seqId, bool toEnd);
    void GotoChild(const detail::SequenceItem& item, double local, bool fire);

    bool TargetAlive(const Record& r) const;
    bool Holds(const Record& r, const void* target) const;
    bool CompleteRecord(Record& r, TweenId id, bool withCallbacks);
    void KillRecord(Record& r, TweenId id, bool complete);
    // Runs act(record, id) on each top-level tween of target; returns how many acts returned true.
    template <typename Act>
    int ForEachTopLevelOn(const void* target, Act act);
    void MarkDead(Record& r);
    void Fire(const std::function<void()>& cb);
    void Compact();
    // Callbacks run with the dispatch depth raised; slots are recycled only at depth 0, so a record is
    // never reset under a running callback.
    struct Dispatch;

    std::vector<std::unique_ptr<Record>> slots;  // index 0 unused, so a zero handle is never valid
    std::vector<uint32_t> freeSlots;
    std::vector<TweenId> active;  // top-level tweens in creation order
    int depth = 0;
    bool needsCompact = false;
};

}  // namespace engine
