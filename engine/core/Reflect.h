#pragma once
// One list of designer-set fields per type. A type writes
//
//     void Reflect(Reflector& r) override {
//         Super::Reflect(r);
//         r.Field("speed", speed);
//         r.Field("waves", waves);           // std::vector of a struct with its own Reflect
//         r.Field("target", target);         // Ref<T>: an object path, or an asset file
//         r.Method("Play", &MainMenuUI::Play);
//     }
//
// and the content loader, the cloner and any inspector walk that same list, so a new field is one line.
// Plain structs get the same by a non-virtual `void Reflect(Reflector&)` member.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class TypeInfo;
class Reflector;

// A constant argument of a wired call, or the argument an event passes on.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodInfo {
    std::string name;
    // Which argument the method takes: monostate for none.
    size_t argIndex = 0;
    std::function<void(Object&, const MethodArg&)> invoke;
};

// Type-erased access to a Ref<T> field.
class RefAccess {
public:
    virtual ~RefAccess() = default;
    virtual Object* GetObject() const = 0;
    // Takes `o` (or, when `o` is a scene object and T a component or interface, its first matching
    // component). Returns false when nothing of type T is found.
    virtual bool Assign(Object* o) = 0;
    virtual void Clear() = 0;
    virtual std::string_view TargetTypeName() const = 0;
};

class ArrayAccess {
public:
    virtual ~ArrayAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    // Visits element i as an unnamed field of the reflector.
    virtual void VisitElement(size_t i, Reflector& r) = 0;
};

class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void Visit(Reflector& r) = 0;
};

// A template file that can be instantiated (see Instantiate); reflected as its path.
class TemplateAccess;
class SceneEventBase;

template <class T>
concept HasReflect = requires(T& t, Reflector& r) {
    t.Reflect(r);
};

class Reflector {
public:
    virtual ~Reflector() = default;

    // Leaves. An empty name means "the current node itself" (array elements).
    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int32_t& v) = 0;
    virtual void Value(std::string_view name, int64_t& v) = 0;
    virtual void Value(std::string_view name, uint32_t& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vector2& v) = 0;
    virtual void Value(std::string_view name, Vector3& v) = 0;
    virtual void Value(std::string_view name, Vector4& v) = 0;
    virtual void Value(std::string_view name, Quaternion& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void Reference(std::string_view name, RefAccess& ref) = 0;
    virtual void Template(std::string_view name, TemplateAccess& t) = 0;
    virtual void Struct(std::string_view name, StructAccess& s) = 0;
    virtual void Array(std::string_view name, ArrayAccess& a) = 0;
    virtual void Wired(std::string_view name, SceneEventBase& e) = 0;
    virtual void Method(const MethodInfo&) {}

    template <class T>
    void Field(std::string_view name, T& v);

    template <class C>
    void Method(std::string name, void (C::*fn)());
    template <class C, class A>
    void Method(std::string name, void (C::*fn)(A));
};

// ---- implementation details ----

template <class T>
class RefAccessImpl final : public RefAccess {
public:
    explicit RefAccessImpl(Ref<T>& r) : ref(r) {}
    Object* GetObject() const override;
    bool Assign(Object* o) override;
    void Clear() override { ref.Reset(); }
    std::string_view TargetTypeName() const override { return typeid(T).name(); }

private:
    Ref<T>& ref;
};

template <class T>
class ArrayAccessImpl final : public ArrayAccess {
public:
    explicit ArrayAccessImpl(std::vector<T>& v) : vec(v) {}
    size_t Size() const override { return vec.size(); }
    void Resize(size_t n) override { vec.resize(n); }
    void VisitElement(size_t i, Reflector& r) override { r.Field("", vec[i]); }

private:
    std::vector<T>& vec;
};

// std::vector<bool> has no element references; arrays of flags are read through a proxy.
template <>
class ArrayAccessImpl<bool> final : public ArrayAccess {
public:
    explicit ArrayAccessImpl(std::vector<bool>& v) : vec(v) {}
    size_t Size() const override { return vec.size(); }
    void Resize(size_t n) override { vec.resize(n); }
    void VisitElement(size_t i, Reflector& r) override {
        bool b = vec[i];
        r.Value("", b);
        vec[i] = b;
    }

private:
    std::vector<bool>& vec;
};

template <class T>
class StructAccessImpl final : public StructAccess {
public:
    explicit StructAccessImpl(T& v) : value(v) {}
    void Visit(Reflector& r) override { value.Reflect(r); }

private:
    T& value;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept IsTemplateField = std::is_base_of_v<TemplateAccess, T>;
template <class T>
concept IsSceneEvent = std::is_base_of_v<SceneEventBase, T>;

template <class T>
void Reflector::Field(std::string_view name, T& v) {
    if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (sizeof(U) <= 4) {
            int32_t i = int32_t(v);
            Value(name, i);
            v = T(i);
        } else {
            int64_t i = int64_t(v);
            Value(name, i);
            v = T(i);
        }
    } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> ||
                         std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t>) {
        int32_t i = v;
        Value(name, i);
        v = T(i);
    } else if constexpr (IsRef<T>::value) {
        RefAccessImpl access(v);
        Reference(name, access);
    } else if constexpr (IsVector<T>::value) {
        ArrayAccessImpl<typename T::value_type> access(v);
        Array(name, access);
    } else if constexpr (IsTemplateField<T>) {
        Template(name, v);
    } else if constexpr (IsSceneEvent<T>) {
        Wired(name, v);
    } else if constexpr (HasReflect<T> && !std::is_base_of_v<Object, T>) {
        StructAccessImpl<T> access(v);
        Struct(name, access);
    } else {
        Value(name, v);
    }
}

template <class A>
constexpr size_t MethodArgIndex() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return 1;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return 2;
    else if constexpr (std::is_floating_point_v<D>)
        return 3;
    else
        return 4;
}

template <class A>
std::decay_t<A> MethodArgAs(const MethodArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* p = std::get_if<bool>(&a)) return *p;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* p = std::get_if<int>(&a)) return D(*p);
        if (auto* f = std::get_if<float>(&a)) return D(int(*f));
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* p = std::get_if<float>(&a)) return D(*p);
        if (auto* i = std::get_if<int>(&a)) return D(*i);
        return D{};
    } else {
        if (auto* p = std::get_if<std::string>(&a)) return D(*p);
        return D{};
    }
}

template <class C>
void Reflector::Method(std::string name, void (C::*fn)()) {
    Method(MethodInfo{std::move(name), 0, [fn](Object& o, const MethodArg&) { (static_cast<C&>(o).*fn)(); }});
}

template <class C, class A>
void Reflector::Method(std::string name, void (C::*fn)(A)) {
    Method(MethodInfo{std::move(name), MethodArgIndex<A>(),
                      [fn](Object& o, const MethodArg& a) { (static_cast<C&>(o).*fn)(MethodArgAs<A>(a)); }});
}

}  // namespace engine

#include "engine/core/RefAccess.inl"
