/*
 * Owns the tween records in reusable slots and moves them forward in time. Update passes each
 * live, unpaused top-level tween to Advance, which handles the target check, delay and start;
 * GotoElapsed then sets the new position, through ApplyTweener for a value or WalkSequence for a
 * timeline, fires callbacks and ends finished tweens. Sequences come back to GotoElapsed for their
 * children through DriveItems and GotoChild. Callbacks may kill or create tweens, so ids are
 * looked up again before work goes on, and killed records keep their slots until the outermost
 * Dispatch scope closes.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/tween/TweenRecord.h"

namespace engine {

using detail::SequenceItem;
using detail::TweenRecord;

double TweenRecord::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

namespace {

// Loops finished by elapsed time e (0 before the start).
int CompletedLoops(const TweenRecord& r, double e) {
    if (e < 0.0) return 0;
    if (r.duration <= 0.0f) return r.Endless() ? 0 : r.loops;
    // The end is tested apart from the division, whose rounding could lose the last loop. Three
    // loops of 0.5 give 2 at 1.2 and 3 at 1.5.
    if (!r.Endless() && e >= r.TotalDuration()) return r.loops;
    return static_cast<int>(std::min(std::floor(e / r.duration), static_cast<double>(INT_MAX)));
}

// The custom function comes first, then the curve, then the named ease.
float EaseOf(const TweenRecord& r, float t) {
    if (r.customEase) return r.customEase(t);
    if (r.curve) return EvaluateEaseCurve(*r.curve, t);
    return Evaluate(r.ease, t, r.overshoot, r.period);
}

}  // namespace

// Marks a stretch in which records must stay in place. If a callback inside Update kills a tween,
// depth goes to 2 and back to 1 and nothing is cleared; Compact runs when Update's own scope
// brings it to 0.
struct TweenManager::Dispatch {
    explicit Dispatch(TweenManager& m) : m(m) { ++m.depth; }
    ~Dispatch() {
        if (--m.depth == 0 && m.needsCompact) m.Compact();
    }
    TweenManager& m;
};

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// Slot 0 is a placeholder that Find refuses, so a default TweenId reads as dead.
TweenManager::TweenManager() {
    slots.push_back(std::make_unique<Record>());
}

TweenManager::~TweenManager() = default;

// Each record is its own allocation, so the pointer survives growth of slots. It must not be kept
// past the current Dispatch scope, as Compact clears killed records.
TweenManager::Record* TweenManager::Find(TweenId id) const {
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    Record* r = slots[id.index].get();
    return (r->inUse && !r->killed && r->generation == id.generation) ? r : nullptr;
}

TweenManager::Record* TweenManager::RootOf(Record* r) const {
    while (r && r->Nested())
        r = Find(r->parent);
    return r;
}

TweenId TweenManager::Allocate() {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(std::make_unique<Record>());
    }
    Record& r = *slots[index];
    // A reused slot keeps its generation, which MarkDead raised, so handles to the former tween do
    // not match the new one.
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.inUse = true;
    return TweenId{index, generation};
}

TweenHandle TweenManager::CreateTween(std::unique_ptr<ITweenPlugin> plugin, float duration) {
    const TweenId id = Allocate();
    Record& r = *slots[id.index];
    r.plugin = std::move(plugin);
    r.duration = std::max(duration, 0.0f);
    active.push_back(id);
    return TweenHandle(id);
}

SequenceHandle TweenManager::CreateSequence() {
    const TweenId id = Allocate();
    slots[id.index]->isSequence = true;
    active.push_back(id);
    return SequenceHandle(id);
}

void TweenManager::Fire(const std::function<void()>& cb) {
    // A copy, so a callback that replaces or kills its own tween does not destroy itself while running.
    if (!cb) return;
    const std::function<void()> call = cb;
    call();
}

bool TweenManager::TargetAlive(const Record& r) const {
    return !r.alive || r.alive();
}

// Raising the generation kills every handle at once, while the record stays readable for callers
// still using it. From UINT32_MAX it wraps to 1, as 0 never names a live tween. Children die too,
// without callbacks.
void TweenManager::MarkDead(Record& r) {
    if (r.killed) return;
    r.killed = true;
    r.generation = r.generation == UINT32_MAX ? 1 : r.generation + 1;
    needsCompact = true;
    for (const SequenceItem& item : r.items) {
        if (Record* child = Find(item.child)) MarkDead(*child);
    }
}

// Must run outside any dispatch, since it destroys plugins and callbacks that could still be
// running and shifts the entries of active. Nested ids are dropped as well, because their sequence
// drives them.
void TweenManager::Compact() {
    needsCompact = false;
    std::erase_if(active, [this](TweenId id) {
        const Record* r = Find(id);
        return !r || r->Nested();
    });
    for (uint32_t i = 1; i < slots.size(); ++i) {
        Record& r = *slots[i];
        if (!r.inUse || !r.killed) continue;
        const uint32_t generation = r.generation;
        r = Record{};
        r.generation = generation;
        freeSlots.push_back(i);
    }
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    Dispatch dispatch(*this);
    const size_t count = active.size();  // tweens made during this update start on the next
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = active[i];
        Record* r = Find(id);
        if (!r || r->Nested() || r->paused) continue;
        const float dt = r->useUnscaled ? unscaledDelta : scaledDelta;
        Advance(*r, id, dt > 0.0f ? dt : 0.0f);  // negative or NaN steps count as no time
    }
}

void TweenManager::Advance(Record& r, TweenId id, float dt) {
    if (!TargetAlive(r)) {
        MarkDead(r);
        return;
    }
    if (!r.started) {
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += dt;
            if (r.delayElapsed < r.delay) return;
            // With a delay of 0.2 and steps of 0.15, the first step only waits; the second reaches
            // 0.30 and the tween runs 0.10 of it.
            dt = r.delayElapsed - r.delay;  // the part of this frame after the delay
            r.delayElapsed = r.delay;
        }
        if (!StartUp(r, id, true)) return;
    }
    double next = std::max(r.elapsed, 0.0) + dt;
    if (!r.Endless()) next = std::min(next, r.TotalDuration());
    GotoElapsed(r, id, next, true, true);
}

// Returns false when onStart killed the tween. started is set before the callback, so a sequence
// refuses new items from then on.
bool TweenManager::StartUp(Record& r, TweenId id, bool fire) {
    r.started = true;
    if (r.duration <= 0.0f && r.Endless()) r.loops = 1;  // an endless loop of nothing would never end
    if (r.isSequence) {
        // Stable, so items with the same start time keep the order they were added in.
        std::stable_sort(r.items.begin(), r.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    } else if (r.plugin) {
        r.plugin->Startup();
    }
    if (fire) Fire(r.onStart);
    return Find(id) != nullptr;
}

void TweenManager::GotoElapsed(Record& r, TweenId id, double elapsed, bool fireSelf, bool fireNested) {
    const double previous = r.elapsed;
    if (r.isSequence) {
        WalkSequence(r, id, elapsed, fireNested);
    } else {
        ApplyTweener(r, elapsed);
    }
    if (!Find(id)) return;
    r.elapsed = elapsed;
    if (fireSelf && r.onUpdate) {
        Fire(r.onUpdate);
        if (!Find(id)) return;
    }
    // Several loops may end in one step: going from 0.4 to 1.1 in loops of 0.5 fires twice. Moving
    // backwards gives no positive count and fires nothing.
    const int stepsDone = CompletedLoops(r, elapsed) - CompletedLoops(r, previous);
    for (int k = 0; k < stepsDone && fireSelf && r.onStepComplete; ++k) {
        Fire(r.onStepComplete);
        if (!Find(id)) return;
    }
    if (elapsed < r.TotalDuration()) {
        // Moving back from the end lets a nested tween complete again on the next pass.
        r.completeFired = false;
        return;
    }
    if (r.completeFired) return;
    // Set before the callback, so a Complete call from inside onComplete does not fire it again.
    r.completeFired = true;
    if (fireSelf && r.onComplete) {
        Fire(r.onComplete);
        if (!Find(id)) return;
    }
    if (r.Nested()) return;  // a sequence replays what it holds; only top-level tweens end here
    const std::function<void()> onKill = r.onKill;
    const bool alive = TargetAlive(r);
    MarkDead(r);
    if (alive) Fire(onKill);
}

void TweenManager::ApplyTweener(Record& r, double elapsed) {
    if (!r.plugin) return;
    int loop = 0;
    double fraction = 1.0;
    if (r.duration <= 0.0f || (!r.Endless() && elapsed >= r.TotalDuration())) {
        // At the very end the position is the last loop at fraction 1, not the next loop at 0, so
        // a Restart tween stays on its end value.
        loop = std::max(r.loops, 1) - 1;
    } else {
        elapsed = std::max(elapsed, 0.0);
        const double whole = std::floor(elapsed / r.duration);
        loop = static_cast<int>(std::min(whole, static_cast<double>(INT_MAX)));
        fraction = (elapsed - whole * r.duration) / r.duration;
    }
    // Turned round before easing, so the way back retraces the way out. In loops of 1 s, time 1.25
    // is loop 1 at 0.25 and gives 0.75.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) fraction = 1.0 - fraction;
    const int offset = r.loopType == LoopType::Incremental ? loop : 0;
    r.plugin->Apply(EaseOf(r, static_cast<float>(fraction)), offset);
}

// A sequence's position is its loop and the time inside it. Moving forward across a loop boundary
// restarts the children (Restart) or turns round (Yoyo: odd loops walk the timeline backwards); moving
// backward (a sequence inside a yoyo sequence) mirrors that. Callbacks fire once per crossing.
void TweenManager::WalkSequence(Record& r, TweenId id, double elapsed, bool fire) {
    const double length = r.duration;
    // A negative walkLocal means the sequence has not been walked yet. As a starting point it lies
    // before 0, so items at time 0 are crossed too.
    const bool fresh = r.walkLocal < 0.0;
    if (length <= 0.0) {
        if (fresh) {
            DriveItems(r, id, -1.0, 0.0, fire);
            if (!Find(id)) return;
            r.walkLocal = 0.0;
        }
        return;
    }
    const bool yoyo = r.loopType == LoopType::Yoyo;
    const double lastLoop = r.Endless() ? static_cast<double>(INT_MAX) : std::max(r.loops, 1) - 1;
    const int fromLoop = fresh ? 0 : r.walkLoop;
    const double fromLocal = r.walkLocal;
    const double current = fresh ? 0.0 : fromLoop * length + fromLocal;

    // Positions are kept in the loop's own time and mirrored only for the items: with length 2,
    // going from 0 to 0.5 in yoyo loop 1 drives the timeline from 2 to 1.5.
    auto drive = [&](int loop, double from, double to) {
        if (yoyo && (loop & 1)) {
            DriveItems(r, id, length - from, length - to, fire);
        } else {
            DriveItems(r, id, from, to, fire);
        }
        if (Find(id)) {
            r.walkLoop = loop;
            r.walkLocal = to;
        }
    };

    if (elapsed >= current) {
        // Forward, a boundary belongs to the loop that ends there: with length 2, time 2 is loop 0
        // at 2, and time 3 is loop 1 at 1.
        const int toLoop =
            elapsed <= 0.0 ? 0 : static_cast<int>(std::min(std::ceil(elapsed / length) - 1.0, lastLoop));
        const double toLocal = std::clamp(elapsed - toLoop * length, 0.0, length);
        for (int loop = fromLoop; loop <= toLoop; ++loop) {
            double from = fromLocal;
            if (loop != fromLoop) {
                // Yoyo turns round where it stands; Restart jumps back and replays from before 0.
                from = yoyo ? 0.0 : -1.0;
                if (!yoyo) RewindChildren(r, id, false);
                if (!Find(id)) return;
            }
            drive(loop, from, loop == toLoop ? toLocal : length);
            if (!Find(id)) return;
        }
    } else {
        // Backwards, a boundary belongs to the loop that starts there: with length 2, time 2 is
        // loop 1 at 0.
        const int toLoop = static_cast<int>(std::min(std::floor(elapsed / length), lastLoop));
        const double toLocal = std::clamp(elapsed - toLoop * length, 0.0, length);
        for (int loop = fromLoop; loop >= toLoop; --loop) {
            double from = fromLocal;
            if (loop != fromLoop) {
                from = length;
                if (!yoyo) RewindChildren(r, id, true);
                if (!Find(id)) return;
            }
            drive(loop, from, loop == toLoop ? toLocal : 0.0);
            if (!Find(id)) return;
        }
    }
}

// Moves the timeline of `seq` from position a to b. Forward, an item at time c fires when a < c <= b;
// backward when b <= c < a, so each crossing fires once and a turn-round point fires only once.
void TweenManager::DriveItems(Record& seq, TweenId seqId, double a, double b, bool fire) {
    // Items are fixed once the sequence has started, so references into the list stay valid.
    const std::vector<SequenceItem>& items = seq.items;
    if (b >= a) {
        for (const SequenceItem& item : items) {
            if (item.IsCallback()) {
                if (fire && a < item.start && item.start <= b) Fire(item.callback);
            } else if (item.start <= b && item.start + item.span > a) {
                // The step may run past the item's end, so the time is cut to its span: for an
                // item at 1.0 spanning 0.5, a move from 0.9 to 2.0 lands on 0.5, its end.
                GotoChild(item, std::min(b - item.start, item.span), fire);
            }
            if (!Find(seqId)) return;
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const SequenceItem& item = *it;
            if (item.IsCallback()) {
                if (fire && b <= item.start && item.start < a) Fire(item.callback);
            } else if (item.start + item.span >= b && item.start < a) {
                GotoChild(item, std::max(b - item.start, 0.0), fire);
            }
            if (!Find(seqId)) return;
        }
    }
}

// Puts every started child at its start (toEnd false, latest first so the earliest start wins on shared
// values) or at its end (toEnd true), without callbacks.
void TweenManager::RewindChildren(Record& seq, TweenId seqId, bool toEnd) {
    auto visit = [&](const SequenceItem& item) {
        const Record* child = Find(item.child);
        // A child not yet started is left alone, so its start-up waits until the timeline reaches
        // it.
        if (child && child->started) GotoChild(item, toEnd ? item.span : 0.0, false);
        return Find(seqId) != nullptr;
    };
    if (toEnd) {
        for (const SequenceItem& item : seq.items)
            if (!visit(item)) return;
    } else {
        for (auto it = seq.items.rbegin(); it != seq.items.rend(); ++it)
            if (!visit(*it)) return;
    }
}

void TweenManager::GotoChild(const SequenceItem& item, double local, bool fire) {
    Record* child = Find(item.child);
    if (!child) return;
    if (!TargetAlive(*child)) {
        MarkDead(*child);  // the slot in the timeline stays; only the dead target is left alone
        return;
    }
    const double elapsed = local - child->delay;
    // The position is still inside the child's delay. A child that had started was walked back, so
    // it is held at its start; otherwise it keeps waiting.
    if (elapsed < 0.0) {
        if (child->started) GotoElapsed(*child, item.child, 0.0, fire, fire);
        return;
    }
    if (!child->started && !StartUp(*child, item.child, fire)) return;
    GotoElapsed(*child, item.child, std::min(elapsed, child->TotalDuration()), fire, fire);
}

// A sequence counts as on a target when anything inside it is, so Kill and Complete act on the
// whole sequence. Null matches nothing, which spares tweens without a target.
bool TweenManager::Holds(const Record& r, const void* target) const {
    if (!target) return false;
    if (r.target == target) return true;
    for (const SequenceItem& item : r.items) {
        const Record* child = Find(item.child);
        if (child && Holds(*child, target)) return true;
    }
    return false;
}

// Returns whether the tween was dealt with, which Complete counts; nested and endless ones are
// refused. Any delay left is skipped.
bool TweenManager::CompleteRecord(Record& r, TweenId id, bool withCallbacks) {
    if (r.Nested() || r.Endless()) return false;
    Dispatch dispatch(*this);
    if (!TargetAlive(r)) {
        MarkDead(r);
        return true;
    }
    if (!r.started && !StartUp(r, id, true)) return true;
    GotoElapsed(r, id, r.TotalDuration(), true, withCallbacks);
    return true;
}

void TweenManager::KillRecord(Record& r, TweenId id, bool complete) {
    if (r.Nested()) return;
    Dispatch dispatch(*this);
    if (complete) {
        // CompleteRecord already fires onKill when it ends the tween. An endless one is refused
        // there and is killed below.
        CompleteRecord(r, id, false);
        if (!Find(id)) return;
    }
    const std::function<void()> onKill = r.onKill;
    const bool alive = TargetAlive(r);
    MarkDead(r);
    if (alive) Fire(onKill);
}

template <typename Act>
int TweenManager::ForEachTopLevelOn(const void* target, Act act) {
    Dispatch dispatch(*this);
    int affected = 0;
    // Only the tweens active as this starts: any a callback makes on the way are left alone.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = active[i];
        Record* r = Find(id);
        if (r && !r->Nested() && Holds(*r, target) && act(*r, id)) ++affected;
    }
    return affected;
}

int TweenManager::Kill(const void* target, bool complete) {
    return ForEachTopLevelOn(target, [&](Record& r, TweenId id) {
        KillRecord(r, id, complete);
        return true;
    });
}

int TweenManager::Complete(const void* target, bool withCallbacks) {
    return ForEachTopLevelOn(target,
                             [&](Record& r, TweenId id) { return CompleteRecord(r, id, withCallbacks); });
}

bool TweenManager::IsTweening(const void* target) const {
    for (const TweenId id : active) {
        const Record* r = Find(id);
        if (r && !r->Nested() && Holds(*r, target)) return true;
    }
    return false;
}

// Goes through the slots, so nested tweens are caught directly, and fires no callbacks, not even
// onKill.
void TweenManager::KillAll() {
    Dispatch dispatch(*this);
    for (auto& slot : slots) {
        if (slot->inUse && !slot->killed) MarkDead(*slot);
    }
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const TweenId id : active) {
        const Record* r = Find(id);
        if (r && !r->Nested()) ++n;
    }
    return n;
}

}  // namespace engine
