#pragma once
// Owns the frames of running routines and resumes them once per frame. Each routine belongs to a component
// and ends with it. Lookups by id and by owner are table lookups; ended entries are dropped at the end of
// the routine phase.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine(engine) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    // Starts `child` under the owner of `parentId`; returns 0 when the child ended at once.
    uint64_t StartChild(uint64_t parentId, Routine::Handle child);
    void Stop(RoutineHandle h);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle h) const;
    // False once the routine was asked to stop or its owner is gone or inactive: it must not run on.
    bool MayContinue(uint64_t id) const;
    size_t Count() const { return byId.size(); }

    // The routine phase of the frame.
    void Resume();

private:
    struct Entry {
        uint64_t id;
        Handle owner;
        Component* component;
        Routine::Handle frame;
        uint64_t parent;
        std::vector<uint64_t> children;  // started from inside it; they end with it
        bool stopRequested = false;
        bool running = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    uint64_t Add(Component& owner, Routine::Handle frame, uint64_t parent);
    bool OwnerRuns(const Entry& e) const;
    bool Ready(const Entry& e) const;
    // Runs the routine until its next wait; returns false when it ended (or must end).
    bool Run(uint64_t id);
    void Kill(uint64_t id);
    void Compact();

    Engine& engine;
    std::vector<Entry> entries;
    std::unordered_map<uint64_t, size_t> byId;                    // live entries only
    std::unordered_map<uint64_t, std::vector<uint64_t>> byOwner;  // owner handle (packed) -> routine ids
    size_t ended = 0;                                             // entries whose frame is gone
    uint64_t nextId = 1;
    int depth = 0;
};

}  // namespace engine
