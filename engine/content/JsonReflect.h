#pragma once
// Reading fields from content JSON and writing them back, through the types' Reflect lists.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"

namespace engine {

class SceneObject;

// A content number as the field type T (int32_t, int64_t, uint32_t, float, double): none when it fits and
// was stored in `out`, else the problem ("... is out of range for a 32-bit integer field").
template <class T>
std::optional<std::string> ContentNumber(const nlohmann::json& number, T& out);

// Turns a reference value found in content into the object it names (a scene object, component or data
// asset). Throws ContentError when the value names nothing.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual Object* ResolveObject(const nlohmann::json& value, const std::string& where) = 0;
    // Template values: a template file path, or an object path in the same content.
    virtual void ResolveTemplate(const nlohmann::json& value, TemplateAccess& access,
                                 const std::string& where) = 0;
};

// Reads a JSON object into the fields a type reflects. Unknown keys are errors (a misspelt field must not be
// silently ignored); `ignoredKeys` at the top level are left for the caller ("type", for example).
class JsonReader final : public Reflector {
public:
    JsonReader(const nlohmann::json& node, std::string file, std::string path, ReferenceResolver& resolver,
               std::vector<std::string> ignoredKeys = {});

    // Reads `object`'s fields and checks for unknown keys. Throws ContentError.
    void ReadObject(Object& object);

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int32_t& v) override;
    void Value(std::string_view name, int64_t& v) override;
    void Value(std::string_view name, uint32_t& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vector2& v) override;
    void Value(std::string_view name, Vector3& v) override;
    void Value(std::string_view name, Vector4& v) override;
    void Value(std::string_view name, Quaternion& v) override;
    void Value(std::string_view name, Color& v) override;
    void Reference(std::string_view name, RefAccess& ref) override;
    void Template(std::string_view name, TemplateAccess& t) override;
    void Struct(std::string_view name, StructAccess& s) override;
    void Array(std::string_view name, ArrayAccess& a) override;
    void Wired(std::string_view name, SceneEventBase& e) override;

private:
    struct Level {
        const nlohmann::json* node;
        std::string path;
        std::vector<std::string> seen;
    };
    // The node for `name` at the current level (or the current node itself for an empty name); nullptr when
    // absent.
    const nlohmann::json* Child(std::string_view name);
    std::string Where(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    void CheckUnknown(const Level& level) const;
    template <class T>
    void ReadNumber(std::string_view name, T& v);
    void ReadFloats(std::string_view name, float* out, int count, bool allowObject);

    std::vector<Level> levels;
    std::string file;
    ReferenceResolver& resolver;
    std::vector<std::string> ignored;
};

// Writes the fields a type reflects as JSON. References are written as {"$id": handle} (for cloning) or
// through `refWriter` when given.
class JsonWriter final : public Reflector {
public:
    JsonWriter() = default;
    nlohmann::json WriteObject(Object& object);

    void Value(std::string_view name, bool& v) override { Put(name, v); }
    void Value(std::string_view name, int32_t& v) override { Put(name, v); }
    void Value(std::string_view name, int64_t& v) override { Put(name, v); }
    void Value(std::string_view name, uint32_t& v) override { Put(name, v); }
    void Value(std::string_view name, float& v) override { Put(name, v); }
    void Value(std::string_view name, double& v) override { Put(name, v); }
    void Value(std::string_view name, std::string& v) override { Put(name, v); }
    void Value(std::string_view name, Vector2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
    void Value(std::string_view name, Vector3& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z}));
    }
    void Value(std::string_view name, Vector4& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    void Value(std::string_view name, Quaternion& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    void Value(std::string_view name, Color& v) override {
        Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a}));
    }
    void Reference(std::string_view name, RefAccess& ref) override;
    void Template(std::string_view name, TemplateAccess& t) override;
    void Struct(std::string_view name, StructAccess& s) override;
    void Array(std::string_view name, ArrayAccess& a) override;
    void Wired(std::string_view name, SceneEventBase& e) override;

    static nlohmann::json IdOf(const Object* o);

private:
    void Put(std::string_view name, nlohmann::json value);
    std::vector<nlohmann::json*> stack;
};

// Collects the wireable methods a type reflects.
class MethodCollector final : public Reflector {
public:
    std::vector<MethodInfo> methods;
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int32_t&) override {}
    void Value(std::string_view, int64_t&) override {}
    void Value(std::string_view, uint32_t&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, double&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Vector2&) override {}
    void Value(std::string_view, Vector3&) override {}
    void Value(std::string_view, Vector4&) override {}
    void Value(std::string_view, Quaternion&) override {}
    void Value(std::string_view, Color&) override {}
    void Reference(std::string_view, RefAccess&) override {}
    void Template(std::string_view, TemplateAccess&) override {}
    void Struct(std::string_view, StructAccess&) override {}
    void Array(std::string_view, ArrayAccess&) override {}
    void Wired(std::string_view, SceneEventBase&) override {}
    void Method(const MethodInfo& m) override { methods.push_back(m); }

    static std::vector<MethodInfo> Of(Object& o) {
        MethodCollector c;
        o.Reflect(c);
        return c.methods;
    }
};

}  // namespace engine
