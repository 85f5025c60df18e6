#pragma once
// Weak, checked references between objects. A Ref reads as empty once its target is destroyed, so a
// destroyed listener, target or singleton is never touched. Ref<T> also works for interfaces that are not
// themselves Objects, as long as the implementing Object is given.
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U,
              class = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>>>
    Ref(U* p) : ptr(p), handle(p ? p->GetHandle() : Handle{}) {}
    // For interface targets: `owner` is the Object whose lifetime the pointer follows.
    Ref(T* p, const Object* owner) : ptr(p), handle(owner && p ? owner->GetHandle() : Handle{}) {}

    T* Get() const { return (ptr && Object::IsAlive(handle)) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    Handle GetHandle() const { return handle; }
    void Reset() {
        ptr = nullptr;
        handle = {};
    }

private:
    T* ptr = nullptr;
    Handle handle;
};

}  // namespace engine
