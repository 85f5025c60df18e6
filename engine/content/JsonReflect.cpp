/*
 * Moves reflected fields between objects and JSON. A type's Reflect list calls back into a
 * JsonReader or JsonWriter with a name and a field, and each keeps a stack of the nodes it is
 * inside: Struct and Array push a node, let the nested fields visit it, then pop it. On reading,
 * an absent name leaves the field as it was, while a value of the wrong kind or an unknown key
 * throws ContentError with the file and the dotted path to the spot. References go through the
 * ReferenceResolver on reading, and come out as handle ids on writing.
 */
#include "engine/content/JsonReflect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/content/ContentError.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

using nlohmann::json;

namespace {

// Returns the kind with its article, so that messages read as "expected an object, found a
// string". The three ways the library stores a number share one name, since content makes no such
// distinction.
const char* KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// Ends the out-of-range message. Of the types instantiated below, double is the one that reaches
// the last line.
template <class T>
const char* FieldKind() {
    if constexpr (std::is_same_v<T, int32_t>) return "a 32-bit integer field";
    if constexpr (std::is_same_v<T, int64_t>) return "a 64-bit integer field";
    if constexpr (std::is_same_v<T, uint32_t>) return "an unsigned 32-bit integer field";
    if constexpr (std::is_same_v<T, float>) return "a float field";
    return "a number field";
}

}  // namespace

// Converts a JSON number to the field's type. A value the type cannot hold is a problem, never a wrapped or
// undefined conversion: whole numbers only for integers, within the type's range; finite floats within
// the float range.
template <class T>
std::optional<std::string> ContentNumber(const json& n, T& out) {
    // Quotes the number as JSON, giving for example "3000000000 is out of range for a 32-bit
    // integer field".
    const auto outOfRange = [&] { return n.dump() + " is out of range for " + FieldKind<T>(); };
    if constexpr (std::is_integral_v<T>) {
        int64_t i = 0;
        // A number written with a point or an exponent is still accepted for an integer field when
        // it is whole: 4.0 is stored as 4 and 4.5 is refused. For an int32_t field, 3e9 passes the
        // tests in this branch and is refused by the range check after it.
        if (n.is_number_float()) {
            const double d = n.get<double>();
            if (!std::isfinite(d)) return outOfRange();
            if (d != std::trunc(d)) return std::string("expected a whole number");
            // Compared as doubles before the conversion: 2^63 is exact, and anything at or past it does
            // not fit an int64.
            if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return outOfRange();
            i = int64_t(d);
        } else if (n.is_number_unsigned()) {
            // The parser stores whole numbers without a minus sign as unsigned, so a plain 5
            // arrives here. Comparing as uint64_t keeps a value above the int64_t range, such as
            // 18446744073709551615, from turning negative and slipping under the limit.
            const uint64_t u = n.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<T>::max())) return outOfRange();
            out = T(u);
            return std::nullopt;
        } else {
            // Signed storage: negative numbers from a parsed file, or signed integers put into the
            // JSON by code.
            i = n.get<int64_t>();
        }
        // For uint32_t the minimum is 0, so -1 fails the first test. The maximum is compared as
        // unsigned, and only for positive values, because a negative i cast to uint64_t would look
        // huge and be refused.
        if (i < int64_t(std::numeric_limits<T>::min()) ||
            (i > 0 && uint64_t(i) > uint64_t(std::numeric_limits<T>::max())))
            return outOfRange();
        out = T(i);
    } else {
        const double d = n.get<double>();
        if (!std::isfinite(d)) return outOfRange();
        // The limit is checked while the value is still a double, because converting a double
        // beyond the float range is undefined. 1e39 is refused here; 0.1 passes and is rounded to
        // the nearest float.
        if constexpr (std::is_same_v<T, float>)
            if (std::fabs(d) > double(std::numeric_limits<float>::max())) return outOfRange();
        out = T(d);
    }
    return std::nullopt;
}

// The template's body is in this source file, so other sources can link against these five types
// only. A new numeric field type needs its own line here.
template std::optional<std::string> ContentNumber(const json&, int32_t&);
template std::optional<std::string> ContentNumber(const json&, int64_t&);
template std::optional<std::string> ContentNumber(const json&, uint32_t&);
template std::optional<std::string> ContentNumber(const json&, float&);
template std::optional<std::string> ContentNumber(const json&, double&);

namespace {

// Takes "#rrggbb" or "#rrggbbaa". `out` is written only after the whole string has been checked,
// so a false return leaves the colour untouched.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Checked digit by digit because strtol would accept a sign or a space, and would stop quietly
    // at a bad character.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Turns the two digits at `at` into 0 to 1. "#ff8800" gives r = 255/255 = 1, g = 136/255,
    // about 0.533, and b = 0, with alpha 1.
    auto byte = [&](size_t at) { return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    out.r = byte(1);
    out.g = byte(3);
    out.b = byte(5);
    out.a = s.size() == 9 ? byte(7) : 1.0f;
    return true;
}

}  // namespace

// Keeps a pointer to `node` and a reference to `resolver`, so both must outlive the reader. `path`
// is the prefix for the places named in errors.
JsonReader::JsonReader(const json& node, std::string file, std::string path, ReferenceResolver& resolver,
                       std::vector<std::string> ignoredKeys)
    : file(std::move(file)), resolver(resolver), ignored(std::move(ignoredKeys)) {
    levels.push_back(Level{&node, std::move(path), {}});
}

void JsonReader::ReadObject(Object& object) {
    const json& node = *levels.back().node;
    if (!node.is_object()) Fail("", std::string("expected an object, found ") + KindName(node));
    object.Reflect(*this);
    // Taken after Reflect, not before: nested structs and arrays push onto `levels`, which may
    // move its elements and leave an earlier reference dangling.
    Level& top = levels.back();
    // The caller's keys count as seen at the top level only, so a "type" key inside a nested
    // struct is still unknown unless that struct reads it.
    for (auto& k : ignored)
        top.seen.push_back(k);
    CheckUnknown(top);
}

// Joins with a dot: "speed" inside "gun" gives "gun.speed". An empty name means the current node,
// whose path may already end in an index, as in "points[2]".
std::string JsonReader::Where(std::string_view name) const {
    const std::string& base = levels.back().path;
    if (name.empty()) return base;
    return base.empty() ? std::string(name) : base + "." + std::string(name);
}

void JsonReader::Fail(std::string_view name, const std::string& problem) const {
    throw ContentError(file, Where(name), problem);
}

// Looking a name up also marks it as seen, found or not, and CheckUnknown depends on that. A field
// that is read without passing through here would have its key reported as unknown.
const json* JsonReader::Child(std::string_view name) {
    Level& level = levels.back();
    if (name.empty()) return level.node;
    if (!level.node->is_object()) return nullptr;
    level.seen.emplace_back(name);
    auto it = level.node->find(std::string(name));
    if (it == level.node->end()) return nullptr;
    return &*it;
}

// Must run after the level's fields have been visited, when `seen` is complete. It throws at the
// first key that no field asked for.
void JsonReader::CheckUnknown(const Level& level) const {
    if (!level.node->is_object()) return;
    for (auto it = level.node->begin(); it != level.node->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(level.seen.begin(), level.seen.end(), key) != level.seen.end()) continue;
        std::string where = level.path.empty() ? key : level.path + "." + key;
        throw ContentError(file, where, "unknown field '" + key + "'");
    }
}

// Null is not taken as absent: it fails with "expected a number, found null". Leaving the key out
// is the way to keep the present value.
template <class T>
void JsonReader::ReadNumber(std::string_view name, T& v) {
    const json* n = Child(name);
    if (!n) return;
    if (!n->is_number()) Fail(name, std::string("expected a number, found ") + KindName(*n));
    if (std::optional<std::string> problem = ContentNumber(*n, v)) Fail(name, *problem);
}

void JsonReader::Value(std::string_view name, bool& v) {
    const json* n = Child(name);
    if (!n) return;
    if (!n->is_boolean()) Fail(name, std::string("expected true or false, found ") + KindName(*n));
    v = n->get<bool>();
}
void JsonReader::Value(std::string_view name, int32_t& v) {
    ReadNumber(name, v);
}
void JsonReader::Value(std::string_view name, int64_t& v) {
    ReadNumber(name, v);
}
void JsonReader::Value(std::string_view name, uint32_t& v) {
    ReadNumber(name, v);
}
void JsonReader::Value(std::string_view name, float& v) {
    ReadNumber(name, v);
}
void JsonReader::Value(std::string_view name, double& v) {
    ReadNumber(name, v);
}

void JsonReader::Value(std::string_view name, std::string& v) {
    const json* n = Child(name);
    if (!n) return;
    if (!n->is_string()) Fail(name, std::string("expected a string, found ") + KindName(*n));
    v = n->get<std::string>();
}

// `out` is the first of `count` floats in a row, so the vector overloads rely on x, y, z, w being
// laid out together in that order. Elements are stored as they are read, so an error part way
// leaves the earlier ones changed.
void JsonReader::ReadFloats(std::string_view name, float* out, int count, bool allowObject) {
    const json* n = Child(name);
    if (!n) return;
    static const char* keys[] = {"x", "y", "z", "w"};
    if (n->is_array()) {
        if (int(n->size()) != count)
            Fail(name, "expected " + std::to_string(count) + " numbers, found " + std::to_string(n->size()));
        for (int i = 0; i < count; ++i) {
            if (!(*n)[i].is_number()) Fail(name, "expected numbers");
            if (auto problem = ContentNumber((*n)[i], out[i]))
                Fail(name, "[" + std::to_string(i) + "]: " + *problem);
        }
        return;
    }
    // The object form may be partial: {"y": 51} sets y and keeps the other components, whereas an
    // array must give all of them.
    if (allowObject && n->is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = n->find(keys[i]);
            if (it != n->end()) {
                if (!it->is_number()) Fail(name, std::string("expected a number for ") + keys[i]);
                if (auto problem = ContentNumber(*it, out[i])) Fail(name, keys[i] + (": " + *problem));
            }
        }
        // No level is pushed for this object, so CheckUnknown never looks inside it. Searching
        // just the first `count` keys makes "z" an error for a Vector2.
        for (auto it = n->begin(); it != n->end(); ++it)
            if (std::find(keys, keys + count, it.key()) == keys + count)
                Fail(name, "unknown component '" + it.key() + "'");
        return;
    }
    Fail(name, std::string("expected an array of numbers, found ") + KindName(*n));
}

void JsonReader::Value(std::string_view name, Vector2& v) {
    ReadFloats(name, &v.x, 2, true);
}
void JsonReader::Value(std::string_view name, Vector3& v) {
    ReadFloats(name, &v.x, 3, true);
}
void JsonReader::Value(std::string_view name, Vector4& v) {
    ReadFloats(name, &v.x, 4, true);
}

void JsonReader::Value(std::string_view name, Quaternion& v) {
    const json* n = Child(name);
    if (!n) return;
    // Designers write Euler degrees [x, y, z]; copies carry the exact quaternion [x, y, z, w].
    if (n->is_array() && n->size() == 3) {
        // Read into a local first, so a bad number leaves `v` as it was.
        Vector3 e;
        levels.back().seen.pop_back();
        ReadFloats(name, &e.x, 3, false);
        v = Quat::Euler(e);
        return;
    }
    float q[4] = {0, 0, 0, 1};
    levels.back().seen.pop_back();
    ReadFloats(name, q, 4, false);
    // JSON has the order x, y, z, w, but this constructor takes w first.
    v = Quaternion(q[3], q[0], q[1], q[2]);
}

void JsonReader::Value(std::string_view name, Color& v) {
    const json* n = Child(name);
    if (!n) return;
    if (n->is_string()) {
        if (!ParseHexColor(n->get<std::string>(), v))
            Fail(name, "expected a colour like \"#ff8800\" or \"#ff8800cc\"");
        return;
    }
    // Three numbers mean an opaque colour. Any other value that is not a string goes on to the
    // four-number read, which reports a wrong length or kind.
    if (n->is_array() && n->size() == 3) {
        float c[3];
        levels.back().seen.pop_back();
        ReadFloats(name, c, 3, false);
        v = Color{c[0], c[1], c[2], 1.0f};
        return;
    }
    float c[4];
    levels.back().seen.pop_back();
    ReadFloats(name, c, 4, false);
    v = Color{c[0], c[1], c[2], c[3]};
}

void JsonReader::Reference(std::string_view name, RefAccess& ref) {
    const json* n = Child(name);
    if (!n) return;
    if (n->is_null()) {
        ref.Clear();
        return;
    }
    // Null in the JSON and a null result from the resolver both clear the field. An object that
    // Assign refuses is an error instead, so a reference of the wrong type does not silently
    // become empty.
    Object* o = resolver.ResolveObject(*n, Where(name));
    if (!o) {
        ref.Clear();
        return;
    }
    if (!ref.Assign(o)) Fail(name, "'" + n->dump() + "' has nothing of the field's type");
}

void JsonReader::Template(std::string_view name, TemplateAccess& t) {
    const json* n = Child(name);
    if (!n) return;
    if (n->is_null()) {
        t.SetPath("");
        return;
    }
    resolver.ResolveTemplate(*n, t, Where(name));
}

void JsonReader::Struct(std::string_view name, StructAccess& s) {
    const json* n = Child(name);
    if (!n) return;
    if (!n->is_object()) Fail(name, std::string("expected an object, found ") + KindName(*n));
    // The path is worked out while the parent is still on top. The struct gets its own `seen`
    // list, so its keys are checked against its own fields. An exception skips the pop below, so a
    // reader that has thrown must not be used again.
    levels.push_back(Level{n, Where(name), {}});
    s.Visit(*this);
    CheckUnknown(levels.back());
    levels.pop_back();
}

void JsonReader::Array(std::string_view name, ArrayAccess& a) {
    const json* n = Child(name);
    if (!n) return;
    if (!n->is_array()) Fail(name, std::string("expected an array, found ") + KindName(*n));
    // The array takes the length found in the content, so a list in an override replaces the old
    // length rather than adding to it.
    a.Resize(n->size());
    // Taken before the loop pushes levels, since Where uses the top one. Element paths then read
    // "points[0]", "points[1]", and a value read under an empty name is the element itself.
    std::string base = Where(name);
    for (size_t i = 0; i < n->size(); ++i) {
        levels.push_back(Level{&(*n)[i], base + "[" + std::to_string(i) + "]", {}});
        a.VisitElement(i, *this);
        levels.pop_back();
    }
}

void JsonReader::Wired(std::string_view name, SceneEventBase& e) {
    const json* n = Child(name);
    if (!n) return;
    if (!n->is_array()) Fail(name, "expected an array of calls");
    // The calls in the content replace those already wired; they are not appended.
    e.Calls().clear();
    std::string base = Where(name);
    for (size_t i = 0; i < n->size(); ++i) {
        const json& call = (*n)[i];
        std::string where = base + "[" + std::to_string(i) + "]";
        auto fail = [&](const std::string& problem) { throw ContentError(file, where, problem); };
        if (!call.is_object()) fail("expected a call object");
        // Call objects are read directly, without a level, so their keys have to be checked here.
        for (auto it = call.begin(); it != call.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
                fail("unknown field '" + it.key() + "'");
        // The contains tests come first because looking up a missing key in a const JSON object is
        // undefined.
        if (!call.contains("target") || !call.contains("component") || !call.contains("call") ||
            !call["component"].is_string() || !call["call"].is_string())
            fail("a call needs \"target\", \"component\" and \"call\"");
        WiredCall wired;
        wired.componentType = call["component"].get<std::string>();
        wired.method = call["call"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(wired.componentType);
        if (!type) fail("unknown component type '" + wired.componentType + "'");
        Object* target = resolver.ResolveObject(call["target"], where + ".target");
        Object* component = nullptr;
        // A target that is itself of the named type will do, but a match among its components
        // takes its place. If neither gives one, the call is refused below.
        if (target && target->GetType().IsA(*type)) component = target;
        ForEachComponentOf(target, [&](Object* c) {
            if (c->GetType().IsA(*type)) {
                component = c;
                return false;
            }
            return true;
        });
        if (!component) fail("'" + call["target"].dump() + "' has no " + wired.componentType);
        bool found = false;
        // Runs the component's Reflect with a collector to list its methods. The loop does not
        // stop at a match, so of two methods with the same name the later one is used.
        for (MethodInfo& m : MethodCollector::Of(*component))
            if (m.name == wired.method) {
                wired.resolved = m;
                found = true;
            }
        if (!found) fail(wired.componentType + " has no wireable method '" + wired.method + "'");
        // argIndex gives the kind of argument: 0 none, 1 bool, 2 int, 3 float, anything else a
        // string. Leaving "arg" out is accepted whatever the method takes.
        if (call.contains("arg")) {
            const json& arg = call["arg"];
            if (wired.resolved.argIndex == 0) fail("'" + wired.method + "' takes no argument");
            switch (wired.resolved.argIndex) {
                case 1:
                    if (!arg.is_boolean()) fail("'" + wired.method + "' takes true or false");
                    wired.argument = arg.get<bool>();
                    break;
                case 2: {
                    int32_t i = 0;
                    // Stricter than an integer field: 4.0 is stored as a float and refused here,
                    // though ContentNumber alone would take it as 4.
                    if (!arg.is_number_integer()) fail("'" + wired.method + "' takes a whole number");
                    if (auto problem = ContentNumber(arg, i)) fail("arg: " + *problem);
                    wired.argument = int(i);
                    break;
                }
                case 3: {
                    float f = 0;
                    if (!arg.is_number()) fail("'" + wired.method + "' takes a number");
                    if (auto problem = ContentNumber(arg, f)) fail("arg: " + *problem);
                    wired.argument = f;
                    break;
                }
                default:
                    if (!arg.is_string()) fail("'" + wired.method + "' takes a string");
                    wired.argument = arg.get<std::string>();
            }
        }
        // Stores the component found, not the object the content named, so JsonWriter later writes
        // the component's own id as "target".
        wired.target = Ref<Object>(component);
        e.Calls().push_back(std::move(wired));
    }
}

// ---- writer ----

json JsonWriter::IdOf(const Object* o) {
    // A null pointer becomes JSON null, which JsonReader::Reference reads back as a cleared field.
    if (!o) return nullptr;
    return json{{"$id", o->GetHandle().Packed()}};
}

json JsonWriter::WriteObject(Object& object) {
    // Starts as an object, so a type that reflects no fields gives {} and not null.
    json out = json::object();
    stack.push_back(&out);
    object.Reflect(*this);
    stack.pop_back();
    return out;
}

void JsonWriter::Put(std::string_view name, json value) {
    json& top = *stack.back();
    // An empty name replaces the whole current node, matching Child in the reader; this is how an
    // array element can be a plain value.
    if (name.empty())
        top = std::move(value);
    else
        top[std::string(name)] = std::move(value);
}

void JsonWriter::Reference(std::string_view name, RefAccess& ref) {
    Put(name, IdOf(ref.GetObject()));
}

void JsonWriter::Template(std::string_view name, TemplateAccess& t) {
    // A template with a file path is written as that path, otherwise as the id of its original
    // object. With neither, the result is null, which the reader turns into an empty path.
    if (!t.Path().empty())
        Put(name, t.Path());
    else
        Put(name, IdOf(t.Original()));
}

void JsonWriter::Struct(std::string_view name, StructAccess& s) {
    json value = json::object();
    stack.push_back(&value);
    s.Visit(*this);
    // Popped before Put, so that the finished value lands in the parent and not in itself.
    stack.pop_back();
    Put(name, std::move(value));
}

void JsonWriter::Array(std::string_view name, ArrayAccess& a) {
    json value = json::array();
    for (size_t i = 0; i < a.Size(); ++i) {
        // Starts as null. A Put with an empty name replaces it, and a Put with a field name turns
        // it into an object.
        json element;
        stack.push_back(&element);
        a.VisitElement(i, *this);
        stack.pop_back();
        value.push_back(std::move(element));
    }
    Put(name, std::move(value));
}

void JsonWriter::Wired(std::string_view name, SceneEventBase& e) {
    json value = json::array();
    for (const WiredCall& c : e.Calls()) {
        json call{{"target", IdOf(c.target.Get())}, {"component", c.componentType}, {"call", c.method}};
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // A call without an argument gets no "arg" key at all, because the reader refuses
                // one for a method that takes none.
                if constexpr (!std::is_same_v<A, std::monostate>) call["arg"] = a;
            },
            c.argument);
        value.push_back(std::move(call));
    }
    Put(name, std::move(value));
}

}  // namespace engine
