#pragma once
// A template file read once and kept as plain records: the object tree (names, layers, tags, active flags,
// local poses, component types) and every reflected field of every component, walked through the same
// Reflect lists the loader and the cloner use. A copy is made from the records directly: no JSON is
// written or read per copy. References inside the template point into each copy; references outside it
// (data assets) are kept.
//
// The records come from building the file the usual way once, without waking anything, so a template
// that does not load fails exactly as it would from the file, and nothing half-built stays.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Math.h"

namespace engine {

class TypeInfo;

class PreparedTemplate {
public:
    // Throws ContentError as InstantiateTemplate would.
    static std::unique_ptr<PreparedTemplate> Prepare(Engine& engine, const std::string& path);
    // A woken copy under `parent` (or a root of the active scene), placed before it wakes.
    SceneObject* Instantiate(Engine& engine, Transform* parent, const Placement* placement) const;

    // A reference: to the object of this index in the tree (object, its components, then its children),
    // or outside the tree by handle.
    struct Target {
        int index = -1;
        Handle handle;
    };
    struct TemplateSlot {
        std::string path;
        Target original;
    };
    struct WiredSlot {
        std::vector<WiredCall> calls;
        std::vector<Target> targets;
    };
    struct Count {
        size_t n;
    };
    using Slot = std::variant<bool, int32_t, int64_t, uint32_t, float, double, std::string, Vector2, Vector3,
                              Vector4, Quaternion, Color, Target, TemplateSlot, WiredSlot, Count>;

private:
    struct Part {
        const TypeInfo* type;
        std::vector<Slot> slots;
    };
    struct Node {
        int parent;  // index in nodes; -1 for the root
        std::string name, tag;
        int layer;
        bool active;
        Vector3 position, scale;
        Quaternion rotation;
        std::vector<Part> parts;
    };
    std::vector<Node> nodes;  // parents before children, in the builder's order
    size_t partCount = 0;     // components of all nodes
    size_t objectCount = 0;   // objects and components
};

// The prepared templates of one engine, by file.
class PreparedTemplates final : public EngineModule {
public:
    PreparedTemplates();
    ~PreparedTemplates() override;
    // nullptr for an engine made without its modules.
    static PreparedTemplates* Of(const Engine* engine);
    const PreparedTemplate& Get(Engine& engine, const std::string& path);

private:
    const Engine* owner = nullptr;
    std::map<std::string, std::unique_ptr<PreparedTemplate>, std::less<>> byPath;
};

}  // namespace engine
