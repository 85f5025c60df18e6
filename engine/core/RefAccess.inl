#pragma once
// Ref<T> field access for the reflector. Kept apart from Reflect.h so that header needs no scene types.
#include <functional>

namespace engine {

// Implemented by the scene object: calls `fn` on each component of `o` (when `o` is a scene object) until it
// returns false.
void ForEachComponentOf(Object* o, const std::function<bool(Object*)>& fn);

template <class T>
Object* RefAccessImpl<T>::GetObject() const {
    return ref.Get() ? Object::Resolve(ref.GetHandle()) : nullptr;
}

template <class T>
bool RefAccessImpl<T>::Assign(Object* o) {
    if (!o) {
        ref.Reset();
        return true;
    }
    if (T* t = dynamic_cast<T*>(o)) {
        if constexpr (std::is_base_of_v<Object, T>) ref = Ref<T>(t);
        else ref = Ref<T>(t, o);
        return true;
    }
    bool found = false;
    ForEachComponentOf(o, [&](Object* c) {
        if (T* t = dynamic_cast<T*>(c)) {
            if constexpr (std::is_base_of_v<Object, T>) ref = Ref<T>(t);
            else ref = Ref<T>(t, c);
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace engine
