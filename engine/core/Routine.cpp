/*
 * Runs coroutines in slices between waits. A wait's await_suspend writes a RoutineWait into the
 * promise, and the scheduler's Resume tests it with Ready and calls Run to continue the frame to
 * its next wait. A frame belongs to a Routine until Release hands it to the scheduler, where Kill
 * or the destructor destroys it. User code can start or stop routines in the middle of Run, so the
 * entry is found again by id afterwards, and a running entry is flagged rather than destroyed.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/platform/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineScheduler& routines = Engine::Current().Routines();
    const uint64_t parentId = parent.promise().id;
    // StartChild runs the child at once, inside the parent's own Run. Release empties this Routine
    // first, so its destructor leaves the frame to the scheduler.
    uint64_t childId = routines.StartChild(parentId, Release());
    // A child that ended at once lets the parent carry on, unless it stopped the parent or ended its owner:
    // then the parent stays suspended and is dropped.
    if (childId == 0) return !routines.MayContinue(parentId);
    // The child's entry lies after the parent's, so a child that ends during Resume is noticed by
    // the parent one phase later.
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0, 0, {}, childId};
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    const TimeState& t = Engine::Current().GetTime();
    if (seconds <= 0) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, t.frameCount, {}, 0};
        return;
    }
    // With elapsed 12.0 and 0.5 seconds in frame 100, Ready needs elapsed to reach 12.5 and a
    // frame after 100.
    h.promise().wait = RoutineWait{RoutineWait::Kind::ScaledTime, t.elapsed + seconds, t.frameCount, {}, 0};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    const TimeState& t = Engine::Current().GetTime();
    if (seconds <= 0) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, t.frameCount, {}, 0};
        return;
    }
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::RealTime, Time::RealtimeSinceStartup() + seconds, t.frameCount, {}, 0};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::NextFrame, 0, Engine::Current().GetTime().frameCount, {}, 0};
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, Engine::Current().GetTime().frameCount,
                                   std::move(condition), 0};
}

void WaitWhile::await_suspend(Routine::Handle h) {
    h.promise().wait = RoutineWait{RoutineWait::Kind::While, 0, Engine::Current().GetTime().frameCount,
                                   std::move(condition), 0};
}

bool WaitForRoutine::await_ready() const noexcept {
    // A null handle passes too: ids start at 1, so id 0 is never found.
    return !Engine::Current().Routines().IsRunning(routine);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0, 0, {}, routine.id};
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries)
        if (e.frame) e.frame.destroy();
}

uint64_t RoutineScheduler::Add(Component& owner, Routine::Handle frame, uint64_t parent) {
    uint64_t id = nextId++;
    frame.promise().id = id;
    // Taken before the push, the size is the index the new entry will get.
    byId[id] = entries.size();
    entries.push_back(Entry{id, owner.GetHandle(), &owner, frame, parent, {}});
    byOwner[owner.GetHandle().Packed()].push_back(id);
    return id;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    uint64_t id = Add(owner, routine.Release(), 0);
    if (!Run(id)) Kill(id);
    return RoutineHandle{id};
}

uint64_t RoutineScheduler::StartChild(uint64_t parentId, Routine::Handle child) {
    Entry* parent = Find(parentId);
    if (!parent || !OwnerRuns(*parent)) {
        child.destroy();
        return 0;
    }
    uint64_t id = Add(*parent->component, child, parentId);
    // Add may have moved the entries to new memory, so the parent is looked up again.
    Find(parentId)->children.push_back(id);
    if (!Run(id)) {
        Kill(id);
        return 0;
    }
    return id;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    Entry* e = Find(h.id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;  // takes effect at its next wait
        return;
    }
    Kill(h.id);
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto it = byOwner.find(owner.GetHandle().Packed());
    if (it == byOwner.end()) return;
    // A copy, because Kill removes ids from the owner's list and erases the list once it is empty.
    std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids)
        Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return Find(h.id) != nullptr;
}

bool RoutineScheduler::MayContinue(uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->stopRequested && OwnerRuns(*e);
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &entries[it->second];
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &entries[it->second];
}

bool RoutineScheduler::OwnerRuns(const Entry& e) const {
    // The handle is checked first because the component pointer dangles once its owner is freed.
    if (!Object::IsAlive(e.owner)) return false;
    const Component& c = *e.component;
    return !c.IsDestroying() && c.GetGameObject().ActiveInHierarchy();
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.frame.promise().wait;
    const TimeState& t = engine.GetTime();
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::NextFrame:
            return t.frameCount > w.frame;
        case RoutineWait::Kind::ScaledTime:
            // The small margin accepts an elapsed time that rounding left just short:
            // 12.4999999995 passes for 12.5.
            return t.frameCount > w.frame && t.elapsed >= w.until - 1e-9;
        case RoutineWait::Kind::RealTime:
            return t.frameCount > w.frame && Time::RealtimeSinceStartup() >= w.until;
        // Without a condition, Until keeps waiting while While ends in the next frame.
        case RoutineWait::Kind::Until:
            return t.frameCount > w.frame && w.condition && w.condition();
        case RoutineWait::Kind::While:
            return t.frameCount > w.frame && !(w.condition && w.condition());
        case RoutineWait::Kind::Routine:
            return !IsRunning(RoutineHandle{w.routine});
    }
    return true;
}

bool RoutineScheduler::Run(uint64_t id) {
    Entry* e = Find(id);
    if (!e) return false;
    Routine::Handle frame = e->frame;
    // Cleared before resuming, since the next wait is written during the resume.
    frame.promise().wait = RoutineWait{};
    e->running = true;
    ++depth;
    {
        Engine::UserCall guard;
        frame.resume();
    }
    --depth;
    e = Find(id);  // entries may have grown while it ran
    if (!e) return false;
    e->running = false;
    // The promise caught the exception, so a failure ends this routine with its children, and a
    // parent awaiting it carries on.
    if (frame.promise().error) {
        try {
            std::rethrow_exception(frame.promise().error);
        } catch (const std::exception& ex) {
            Log::Write(LogType::Exception, std::string("Routine failed: ") + ex.what());
        } catch (...) {
            Log::Write(LogType::Exception, "Routine failed with an unknown exception");
        }
        return false;
    }
    return !frame.done() && !e->stopRequested && OwnerRuns(*e);
}

void RoutineScheduler::Kill(uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;
        return;
    }
    Routine::Handle frame = e->frame;
    std::vector<uint64_t> children = std::move(e->children);
    auto owned = byOwner.find(e->owner.Packed());
    if (owned != byOwner.end()) {
        std::erase(owned->second, id);
        if (owned->second.empty()) byOwner.erase(owned);
    }
    // The empty slot stays so that the other indices in byId hold until Compact.
    e->frame = {};
    byId.erase(id);
    ++ended;
    // Destroying the frame runs the destructors of its locals, which may call back here, so the
    // tables are already up to date and e is not used after this.
    frame.destroy();
    // Children started from inside it end with it.
    for (uint64_t c : children)
        Kill(c);
}

void RoutineScheduler::Resume() {
    // Only routines that exist when the phase starts are considered; ones started now run next frame.
    size_t count = entries.size();
    // Indexed, because a run can grow entries and move them.
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].frame) continue;
        uint64_t id = entries[i].id;
        if (entries[i].stopRequested || !OwnerRuns(entries[i])) {
            Kill(id);
            continue;
        }
        if (!Ready(entries[i])) continue;
        if (!Run(id)) Kill(id);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Inside a run, a Resume further up the stack may still be using its indices.
    if (depth > 0 || ended == 0) return;
    std::erase_if(entries, [](const Entry& e) { return !e.frame; });
    // Erasing keeps the order but shifts later entries: with the second of three gone, the third
    // moves from index 2 to 1.
    for (size_t i = 0; i < entries.size(); ++i)
        byId[entries[i].id] = i;
    ended = 0;
}

}  // namespace engine
