#pragma once
// Owns the frames of running routines and resumes them once per frame. Each routine belongs to a component
// and ends with it.
#include <cstdint>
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
    size_t Count() const { return entries.size(); }

    // The routine phase of the frame.
    void Resume();

private:
    struct Entry {
        uint64_t id;
        Handle owner;
        Routine::Handle frame;
        uint64_t parent;
        bool stopRequested = false;
        bool running = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool Ready(const Entry& e) const;
    // Runs the routine until its next wait; returns false when it ended (or must end).
    bool Run(uint64_t id);
    void Kill(uint64_t id);
    void Compact();

    Engine& engine;
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    int depth = 0;
};

}  // namespace engine
