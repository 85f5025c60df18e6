#pragma once
// The base of everything the engine owns and hands out weak handles to: scene objects, components and data
// assets. Every live object has a slot in the registry; a handle is the slot index plus the generation the
// slot had when the object was registered, so a handle to a destroyed object reads as empty even after the
// slot is reused.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TypeInfo;
class Reflector;
class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// A read-only view of the registry's slots, kept by Object.cpp whenever they move, so handle checks (on
// every entry of every frame pass and scan) are inline loads. Zero until the first object is made.
struct ObjectSlotView {
    const ObjectSlot* slots = nullptr;
    size_t count = 0;
};
inline ObjectSlotView objectSlots;
}  // namespace detail

// Where an object is in its life. Teardown only moves forward: a destroy requested of anything that is
// already past Alive (a deferred one) or past Disabling (an immediate one) does nothing.
enum class LifeState : uint8_t {
    Alive,       // in use
    Disabling,   // destroy requested; its OnDisable calls run now, the rest at the end of the frame
    Destroying,  // teardown in progress: OnDisable, then OnDestroy
    Destroyed,   // torn down; its handle reads as empty, its memory goes at the next safe point
};

struct Handle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
    static Handle FromPacked(uint64_t v) { return Handle{uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
    friend bool operator==(Handle a, Handle b) { return a.index == b.index && a.generation == b.generation; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return handle; }
    // Stable for the object's lifetime and never reused while the process runs.
    uint64_t InstanceId() const { return handle.Packed(); }

    virtual const TypeInfo& GetType() const = 0;
    virtual std::string Name() const { return {}; }
    // Lists the designer-set fields and wireable methods once; loading, cloning and inspection walk it.
    virtual void Reflect(Reflector&) {}

    LifeState State() const { return state; }
    // True from the moment Destroy is requested until the object is gone.
    bool IsDestroying() const { return state != LifeState::Alive; }
    // Objects that live for the whole run (data assets) refuse Destroy.
    virtual bool IsPermanent() const { return false; }

    static bool IsAlive(Handle h) { return Resolve(h) != nullptr; }
    static Object* Resolve(Handle h) {
        const detail::ObjectSlotView& view = detail::objectSlots;
        if (h.index == 0 || h.index >= view.count) return nullptr;
        const detail::ObjectSlot& slot = view.slots[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

protected:
    LifeState state = LifeState::Alive;
    friend class Engine;
    friend class SceneObject;

private:
    // Frees the registry slot ahead of the destructor, so the handle reads as empty while the memory is
    // still kept for callers up the stack.
    void Retire();

    Handle handle;
    bool retired = false;
};

}  // namespace engine
