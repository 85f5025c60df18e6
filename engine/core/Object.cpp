/*
 * Gives each Object a registry slot when constructed and takes it back in Retire, which bumps the
 * slot's generation so old handles stop matching before the slot is reused.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

// Main-thread only, like everything that touches scene objects.
struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = GetRegistry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.emplace_back();
        // Growing may move the slots, so the view that inline handle checks read must be refreshed
        // here; reusing a slot moves nothing.
        detail::objectSlots = detail::ObjectSlotView{r.slots.data(), r.slots.size()};
    }
    r.slots[index].object = this;
    handle = Handle{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    // The destructor calls this again after an early Retire, when the slot may already belong to
    // another object.
    if (retired) return;
    retired = true;
    Registry& r = GetRegistry();
    Slot& slot = r.slots[handle.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    // On wraparound 0 is skipped, so no registered handle has generation 0.
    if (slot.generation == 0) slot.generation = 1;
    r.freeList.push_back(handle.index);
    --r.live;
}

size_t Object::LiveCount() {
    return GetRegistry().live;
}

}  // namespace engine
