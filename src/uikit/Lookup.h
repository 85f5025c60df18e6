#pragma once

#include "engine/core/Reflect.h"

// A key and the value it stands for; readable by everyone, written by content and derived types.
template <class TKey, class TValue>
class Lookup {
public:
    Lookup() = default;
    Lookup(TKey k, TValue v) : key(std::move(k)), value(std::move(v)) {}

    const TKey& Key() const { return key; }
    const TValue& Value() const { return value; }

    void Reflect(engine::Reflector& r) {
        r.Field("key", key);
        r.Field("value", value);
    }

protected:
    TKey key{};
    TValue value{};
};
