/*
 * Builds live objects from JSON in separate steps: create the whole tree with its components, read
 * the component fields, then wake it. The split lets a field refer to an object that appears later
 * in the file, and keeps wake code from seeing a half-filled tree. Scenes, single entries,
 * templates and clones all pass through ContentBuilder; a clone is first written out as JSON and
 * then built like other content. An exception while creating or reading rolls back the objects
 * made so far and is thrown on.
 */
#include "engine/content/ContentLoader.h"

#include <deque>
#include <unordered_map>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/DataAsset.h"
#include "engine/content/JsonReflect.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The keys an object entry may hold; Build refuses others, so a misspelt key fails the load. A new
// key has to be listed here as well as handled in the builder.
const std::vector<std::string> OBJECT_KEYS = {"name",     "active",   "layer",   "tag",
                                              "position", "rotation", "scale",   "components",
                                              "children", "template", "override"};

}  // namespace

// Builds one batch of content: creates, then reads fields, then wakes. Internal to the loader.
class ContentBuilder final : public ReferenceResolver {
public:
    ContentBuilder(Engine& engine, Scene& scene) : engine(engine), scene(scene) {}

    // The naming context for object paths written in one file. Each use of a template gets a scope
    // of its own, so two copies of one template resolve the same path to different objects.
    struct Scope {
        std::string file;
        SceneObject* root = nullptr;      // template scope: paths are relative to its root
        std::vector<SceneObject*> roots;  // scene scope: paths start at a root's name
    };

    Scope& NewScope(std::string file) {
        // Build holds references to scopes, and Pending holds pointers to them, while nested
        // templates add more. A deque leaves existing elements in place on push_back; a vector
        // could move them and leave those dangling.
        scopes.push_back(Scope{std::move(file), nullptr, {}});
        return scopes.back();
    }

    // Creates the object for one entry, then its children by recursion; component fields are only
    // queued. For a "template" entry the named file is built first, and this entry's properties,
    // overrides, components and children are laid over the result. Queued items point into the
    // JSON, so nodes holding component fields must stay alive until ApplyFields has run.
    SceneObject* Build(const json& entry, Scope& scope, Transform* parent, const std::string& path) {
        const std::string& file = scope.file;
        if (!entry.is_object()) throw ContentError(file, path, "expected an object entry");
        // Each level of children and templates is a level of recursion here; no real scene nests this
        // deep, and a file that does must fail cleanly rather than exhaust the stack.
        struct NestingGuard {
            int& level;
            explicit NestingGuard(int& l) : level(l) { ++level; }
            // Runs on a throw too, so the count is right on every way out.
            ~NestingGuard() { --level; }
        } nestingGuard(nesting);
        // An entry that uses a template takes two levels, one for itself and one for the
        // template's root. Level 256 passes and 257 throws.
        if (nesting > MAX_OBJECT_NESTING)
            throw ContentError(
                file, path, "objects nest more than " + std::to_string(MAX_OBJECT_NESTING) + " levels deep");
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (std::find(OBJECT_KEYS.begin(), OBJECT_KEYS.end(), it.key()) == OBJECT_KEYS.end())
                throw ContentError(file, Join(path, it.key()), "unknown field '" + it.key() + "'");

        SceneObject* obj = nullptr;
        if (entry.contains("template")) {
            const json& t = entry["template"];
            if (!t.is_string())
                throw ContentError(file, Join(path, "template"), "expected a template file path");
            std::string tfile = t.get<std::string>();
            // Counts templates open inside one another, not templates used side by side, because
            // it drops again after each one is built. A file that names itself as its template,
            // directly or through others, stops at the 33rd level.
            if (++depth > 32)
                throw ContentError(file, Join(path, "template"), "templates nest too deeply (a cycle?)");
            const json& tdoc = ReadFile(tfile, file, Join(path, "template"));
            Scope& ts = NewScope(tfile);
            // Passing the parent on puts the template's root where this entry stands. The empty
            // path restarts error locations at the template file and lets DefaultName use the
            // file's name.
            obj = Build(tdoc, ts, parent, "");
            // The root is known only when Build returns. That is early enough, since object paths
            // are not looked up before ApplyFields.
            ts.root = obj;
            --depth;
            // Applied after the template's own properties, so this entry wins where both give a
            // key. A template with scale [2, 2, 2] used by an entry that gives only a position
            // keeps its scale.
            ApplyObjectProperties(*obj, entry, file, path);
            // Runs before this entry's own components and children are added, so overrides can
            // address only what the template brought along.
            if (entry.contains("override"))
                ApplyOverrides(*obj, entry["override"], scope, Join(path, "override"));
        } else {
            obj = engine.CreateObjectIn(scene, DefaultName(scope.file, path), parent);
            // Only directly created objects are recorded here; a template's root was already
            // recorded by the inner Build call.
            created.push_back(obj);
            ApplyObjectProperties(*obj, entry, file, path);
        }
        if (!parent) scope.roots.push_back(obj);
        if (entry.contains("components"))
            AddComponents(*obj, entry["components"], scope, Join(path, "components"));
        if (entry.contains("children")) {
            const json& kids = entry["children"];
            if (!kids.is_array()) throw ContentError(file, Join(path, "children"), "expected an array");
            for (size_t i = 0; i < kids.size(); ++i)
                Build(kids[i], scope, &obj->GetTransform(),
                      Join(path, "children") + "[" + std::to_string(i) + "]");
        }
        return obj;
    }

    // Reads the queued fields in queue order. A template's own fields were queued before the
    // overrides on them, so an override is read second and replaces the values it names. While an
    // item is read, current is the scope of the file its JSON came from, which decides how its
    // object paths resolve.
    void ApplyFields() {
        for (Pending& p : pending) {
            current = p.scope;
            JsonReader reader(*p.node, p.scope->file, p.path, *this, p.ignored);
            reader.ReadObject(*p.component);
        }
        current = nullptr;
    }

    // The created objects whose parent is not part of this batch. With a new object R under an
    // existing P, and a new C under R, only R is returned: P was not created here, and C's parent
    // was.
    std::vector<SceneObject*> TopLevel() const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : created)
            if (!o->GetTransform().Parent() ||
                std::find(created.begin(), created.end(), &o->GetTransform().Parent()->GetGameObject()) ==
                    created.end())
                out.push_back(o);
        return out;
    }

    void Rollback() {
        for (SceneObject* o : TopLevel())
            if (Object::IsAlive(o->GetHandle())) engine.DestroyImmediate(o);
    }

    // Clone mode: references to objects of the original tree point at their copies.
    std::unordered_map<uint64_t, Object*> cloneMap;
    std::vector<Object*> createdOrder;

    Object* ResolveObject(const json& value, const std::string& where) override {
        if (value.is_object() && value.contains("$id")) {
            const json& packed = value["$id"];
            if (!packed.is_number_unsigned())
                throw ContentError(FileOf(), where, "\"$id\" must be an object id, not " + packed.dump());
            uint64_t id = packed.get<uint64_t>();
            auto it = cloneMap.find(id);
            if (it != cloneMap.end()) return it->second;
            // An id outside the cloned tree keeps naming the same live object. In a cloned door, a
            // reference to its own handle becomes the copied handle, while a reference to a lamp
            // elsewhere in the scene still means that lamp.
            return Object::Resolve(Handle::FromPacked(id));
        }
        if (!value.is_string())
            throw ContentError(FileOf(), where, "expected an object path or an asset file");
        std::string s = value.get<std::string>();
        if (EndsWith(s, ".json")) return engine.Assets().Load(s);
        SceneObject* o = FindInScope(s);
        if (!o) throw ContentError(FileOf(), where, "no object at '" + s + "'");
        return o;
    }

    void ResolveTemplate(const json& value, TemplateAccess& access, const std::string& where) override {
        if (value.is_object() && value.contains("$id")) {
            Object* o = ResolveObject(value, where);
            // The cast gives null when the id names something other than a scene object, such as a
            // component.
            access.SetOriginal(dynamic_cast<SceneObject*>(o));
            return;
        }
        if (!value.is_string())
            throw ContentError(FileOf(), where, "expected a template file or an object path");
        std::string s = value.get<std::string>();
        if (EndsWith(s, ".json")) {
            ReadFile(s, FileOf(), where);  // fail now, not at the first copy
            access.SetPath(s);
            return;
        }
        SceneObject* o = FindInScope(s);
        if (!o) throw ContentError(FileOf(), where, "no object at '" + s + "'");
        access.SetOriginal(o);
    }

private:
    // A component whose fields are still to be read. It owns neither the JSON node nor the scope,
    // and both must outlive ApplyFields. The ignored list names keys the builder has already used
    // itself: "type" for an added component, none for an override.
    struct Pending {
        Component* component;
        const json* node;
        std::string path;
        Scope* scope;
        std::vector<std::string> ignored;
    };

    static std::string Join(const std::string& a, const std::string& b) {
        return a.empty() ? b : a + "." + b;
    }

    // The root of a template file is named after the file unless it names itself.
    static std::string DefaultName(const std::string& file, const std::string& path) {
        // "props/crate.json" with an empty path gives "crate". Entries further inside a file, such
        // as "children[0]", start as "Object" until their own "name" is applied.
        if (!path.empty() || !EndsWith(file, ".json")) return "Object";
        size_t slash = file.find_last_of('/');
        std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        return base.substr(0, base.size() - 5);
    }

    std::string FileOf() const { return current ? current->file : std::string(); }

    const json& ReadFile(const std::string& path, const std::string& file, const std::string& where) {
        try {
            return engine.Assets().ReadJson(path);
        } catch (const ContentError& e) {
            // Wraps the error so that the message leads with the file and field holding the
            // reference, followed by what was wrong with the file it names.
            throw ContentError(file, where, std::string("cannot use '") + path + "': " + e.what());
        }
    }

    // Looks a path up in the scope being read, and returns null outside ApplyFields, when no scope
    // is current. In a template scope an empty path or "." is the root itself, and other paths
    // start below it.
    SceneObject* FindInScope(const std::string& path) const {
        if (!current) return nullptr;
        if (current->root) {
            if (path.empty() || path == ".") return current->root;
            Transform* t = current->root->GetTransform().Find(path);
            return t ? &t->GetGameObject() : nullptr;
        }
        std::string_view p = path;
        std::string_view first = p.substr(0, p.find('/'));
        // "Ship/Deck/Gun" splits into "Ship" and "Deck/Gun"; a plain "Ship" leaves the rest empty
        // and means the root itself.
        std::string_view rest = first.size() < p.size() ? p.substr(first.size() + 1) : std::string_view();
        for (SceneObject* r : current->roots) {
            if (r->GetName() != first) continue;
            if (rest.empty()) return r;
            // Several roots may share a name, so a root without the wanted child does not end the
            // search; the next root of that name is tried.
            if (Transform* t = r->GetTransform().Find(rest)) return &t->GetGameObject();
        }
        return nullptr;
    }

    // Writes only the properties the entry contains, which is what allows a second call to lay an
    // entry over a finished template root.
    void ApplyObjectProperties(SceneObject& obj, const json& entry, const std::string& file,
                               const std::string& path) {
        auto fail = [&](const std::string& key, const std::string& problem) {
            throw ContentError(file, Join(path, key), problem);
        };
        if (entry.contains("name")) {
            if (!entry["name"].is_string()) fail("name", "expected a string");
            obj.name = entry["name"].get<std::string>();
        }
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) fail("active", "expected true or false");
            obj.activeSelf = entry["active"].get<bool>();
            obj.InvalidateActive();
        }
        if (entry.contains("tag")) {
            if (!entry["tag"].is_string()) fail("tag", "expected a string");
            obj.tag = entry["tag"].get<std::string>();
        }
        if (entry.contains("layer")) {
            const json& l = entry["layer"];
            int layer = -1;
            if (l.is_string())
                layer = Layers::NameToLayer(l.get<std::string>());
            else if (l.is_number_integer() && ContentNumber(l, layer))
                layer = -1;
            if (layer < 0 || layer >= Layers::COUNT) fail("layer", "unknown layer " + l.dump());
            obj.layer = layer;
        }
        // Transform values go through a reflector so they read like any other field.
        struct TransformFields : Object {
            Vector3 position{0}, scale{1};
            Quaternion rotation{1, 0, 0, 0};
            const TypeInfo& GetType() const override { return SceneObject::StaticType(); }
            void Reflect(Reflector& r) override {
                r.Field("position", position);
                r.Field("rotation", rotation);
                r.Field("scale", scale);
            }
        } t;
        Transform& tr = obj.GetTransform();
        // Starting from the current values means a key missing from the entry is written back
        // unchanged.
        t.position = tr.LocalPosition();
        t.rotation = tr.LocalRotation();
        t.scale = tr.LocalScale();
        // The reader is given just these three keys, since the entry also holds keys that are not
        // fields of this struct. When none is present the transform is not touched.
        json only = json::object();
        for (const char* k : {"position", "rotation", "scale"})
            if (entry.contains(k)) only[k] = entry[k];
        if (!only.empty()) {
            JsonReader reader(only, file, path, *this);
            reader.ReadObject(t);
            tr.SetLocalPosition(t.position);
            tr.SetLocalRotation(t.rotation);
            tr.SetLocalScale(t.scale);
        }
    }

    void AddComponents(SceneObject& obj, const json& list, Scope& scope, const std::string& path) {
        if (!list.is_array()) throw ContentError(scope.file, path, "expected an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            // Gives locations such as "objects[0].components[1]"; the type name is added below for
            // errors in the component's fields, as in "objects[0].components[1] (Animator)".
            std::string where = path + "[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw ContentError(scope.file, where, "a component needs a \"type\"");
            std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || !type->IsA(Component::StaticType()))
                throw ContentError(scope.file, Join(where, "type"),
                                   "unknown component type '" + typeName + "'");
            if (type->IsAbstract())
                throw ContentError(scope.file, Join(where, "type"), "'" + typeName + "' is abstract");
            // The component is attached now and filled later, so that fields read in ApplyFields
            // can refer to it whatever the order in the file.
            Component* comp = obj.AddComponent(*type);
            createdOrder.push_back(comp);
            pending.push_back(Pending{comp, &c, where + " (" + typeName + ")", &scope, {"type"}});
        }
    }

    // A key is either a component type, meaning a component on the template's root, or a child
    // path whose value maps component types to fields. For example {"Animator": {...}, "Body":
    // {"Animator": {...}}} changes the root's Animator and then Body's. Type names are tried
    // first, so a child named like a registered type cannot be reached by that key.
    void ApplyOverrides(SceneObject& root, const json& overrides, Scope& scope, const std::string& path) {
        if (!overrides.is_object()) throw ContentError(scope.file, path, "expected an object");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& key = it.key();
            if (const TypeInfo* type = TypeRegistry::Find(key)) {
                OverrideComponent(root, *type, it.value(), scope, Join(path, key));
                continue;
            }
            Transform* t = root.GetTransform().Find(key);
            if (!t)
                throw ContentError(scope.file, Join(path, key), "the template has no child '" + key + "'");
            if (!it.value().is_object())
                throw ContentError(scope.file, Join(path, key), "expected an object");
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                const TypeInfo* type = TypeRegistry::Find(c.key());
                if (!type)
                    throw ContentError(scope.file, Join(Join(path, key), c.key()),
                                       "unknown component type '" + c.key() + "'");
                OverrideComponent(t->GetGameObject(), *type, c.value(), scope,
                                  Join(Join(path, key), c.key()));
            }
        }
    }

    void OverrideComponent(SceneObject& obj, const TypeInfo& type, const json& fields, Scope& scope,
                           const std::string& path) {
        // The first component of the named type or of a type derived from it is taken, so a base
        // type works as a key, and with two of one type only the first can be overridden.
        for (auto& c : obj.Components())
            if (c->GetType().IsA(type)) {
                // The scope is that of the file holding the override, so object paths in these
                // fields resolve there and not inside the template.
                pending.push_back(Pending{c.get(), &fields, path, &scope, {}});
                return;
            }
        throw ContentError(scope.file, path,
                           "the template has no " + type.Name() + " on '" + obj.GetName() + "'");
    }

    Engine& engine;
    Scene& scene;
    std::deque<Scope> scopes;
    std::vector<Pending> pending;
    std::vector<SceneObject*> created;
    Scope* current = nullptr;
    int depth = 0;
    int nesting = 0;

public:
    static constexpr int MAX_OBJECT_NESTING = 256;

    void NoteCreated(SceneObject* o) { createdOrder.push_back(o); }
    const std::vector<SceneObject*>& Created() const { return created; }
};

namespace {

// Serialises a live tree in the order the builder creates it: object, its components, then its children.
json SerializeTree(SceneObject& o, std::vector<Object*>& order) {
    order.push_back(&o);
    Transform& t = o.GetTransform();
    json entry{
        {"name", o.GetName()},
        {"active", o.ActiveSelf()},
        {"layer", o.Layer()},
        {"tag", o.Tag()},
        {"position", {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z}},
        {"rotation", {t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z, t.LocalRotation().w}},
        {"scale", {t.LocalScale().x, t.LocalScale().y, t.LocalScale().z}}};
    json comps = json::array();
    for (auto& c : o.Components()) {
        // Skipped in both the JSON and the order list: if only one left it out, the later
        // positions would no longer match those of the copy.
        if (c->IsDestroying()) continue;
        order.push_back(c.get());
        JsonWriter w;
        json fields = w.WriteObject(*c);
        // Added by hand because AddComponents needs it to pick the type to create.
        fields["type"] = c->GetType().Name();
        comps.push_back(std::move(fields));
    }
    entry["components"] = std::move(comps);
    json kids = json::array();
    for (Transform* child : t.Children())
        if (!child->GetGameObject().IsDestroying())
            kids.push_back(SerializeTree(child->GetGameObject(), order));
    entry["children"] = std::move(kids);
    return entry;
}

// Created objects in builder order (object, components, children), for mapping a copy onto its original.
void CollectOrder(SceneObject& o, std::vector<Object*>& order) {
    // Must visit objects in the same order as SerializeTree, because Clone pairs the two lists by
    // position.
    order.push_back(&o);
    for (auto& c : o.Components())
        order.push_back(c.get());
    for (Transform* child : o.GetTransform().Children())
        CollectOrder(child->GetGameObject(), order);
}

// Marks a build in progress for as long as it lives, including when an exception leaves the block.
// Where a WakeAll follows, the guard's block closes first, so waking happens after EndBuild.
struct BuildGuard {
    SceneManager& scenes;
    explicit BuildGuard(SceneManager& s) : scenes(s) { scenes.BeginBuild(); }
    ~BuildGuard() { scenes.EndBuild(); }
};

void WakeAll(const std::vector<SceneObject*>& roots) {
    // Waking runs component code that may destroy another root. Holding Refs instead of raw
    // pointers lets such a root be skipped.
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (SceneObject* o = r.Get()) o->WakeHierarchy();
}

}  // namespace

// Only "objects" and "settings" are accepted at the top level, and "settings" is allowed but not
// read here. The beforeWake callback, if given, runs when all fields are filled and the build has
// ended, but before any object wakes.
void ContentLoader::LoadScene(Engine& engine, Scene& scene, const json& doc, const std::string& file,
                              const std::function<void()>& beforeWake) {
    ContentBuilder builder(engine, scene);
    std::vector<SceneObject*> roots;
    {
        BuildGuard guard(engine.Scenes());
        try {
            if (!doc.is_object()) throw ContentError(file, "", "a scene file is an object with \"objects\"");
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (it.key() != "objects" && it.key() != "settings")
                    throw ContentError(file, it.key(), "unknown field '" + it.key() + "'");
            if (!doc.contains("objects") || !doc["objects"].is_array())
                throw ContentError(file, "objects", "expected an array of objects");
            auto& scope = builder.NewScope(file);
            const json& objects = doc["objects"];
            for (size_t i = 0; i < objects.size(); ++i)
                builder.Build(objects[i], scope, nullptr, "objects[" + std::to_string(i) + "]");
            builder.ApplyFields();
            roots = scope.roots;
        } catch (...) {
            builder.Rollback();
            throw;
        }
    }
    if (beforeWake) beforeWake();
    WakeAll(roots);
}

SceneObject* ContentLoader::InstantiateEntry(Engine& engine, const json& entry, const std::string& file,
                                             Transform* parent, const Placement* placement) {
    // A new object joins its parent's scene, which need not be the active one.
    Scene& scene = parent ? *parent->GetGameObject().GetScene() : engine.ActiveScene();
    ContentBuilder builder(engine, scene);
    SceneObject* root = nullptr;
    {
        BuildGuard guard(engine.Scenes());
        try {
            auto& scope = builder.NewScope(file);
            root = builder.Build(entry, scope, parent, "");
            // Paths inside the entry are relative to its root, wherever in the scene it is placed.
            scope.root = root;
            builder.ApplyFields();
            // Done after the properties and fields are read, so the placement replaces the
            // position and rotation from content; the scale stays.
            if (placement)
                root->GetTransform().SetPositionAndRotation(placement->position, placement->rotation);
        } catch (...) {
            builder.Rollback();
            throw;
        }
    }
    WakeAll({root});
    return root;
}

// Stops before the wake step: the returned tree is complete but asleep, and waking it is left to
// the caller.
SceneObject* ContentLoader::BuildTemplateAsleep(Engine& engine, const std::string& path) {
    ContentBuilder builder(engine, engine.ActiveScene());
    BuildGuard guard(engine.Scenes());
    try {
        auto& scope = builder.NewScope(path);
        // This entry is a temporary that is gone before ApplyFields. That works because it has no
        // components or overrides, so the queued items point into the cached template files
        // instead.
        SceneObject* root = builder.Build(json{{"template", path}}, scope, nullptr, "");
        scope.root = root;
        builder.ApplyFields();
        return root;
    } catch (...) {
        builder.Rollback();
        throw;
    }
}

SceneObject* ContentLoader::InstantiateTemplate(Engine& engine, const std::string& path, Transform* parent,
                                                const Placement* placement) {
    // Wrapping the path in an entry sends it through the same template branch of Build that nested
    // templates use.
    return InstantiateEntry(engine, json{{"template", path}}, path, parent, placement);
}

// Copies by writing the live tree to JSON and building from that, so the copy holds what
// SerializeTree writes and nothing else. The entry is a local here because queued fields point
// into it until ApplyFields is done.
SceneObject* ContentLoader::Clone(Engine& engine, SceneObject& original, Transform* parent,
                                  const Placement* placement) {
    std::vector<Object*> originalOrder;
    json entry = SerializeTree(original, originalOrder);
    Scene& scene = parent ? *parent->GetGameObject().GetScene() : engine.ActiveScene();
    ContentBuilder builder(engine, scene);
    SceneObject* root = nullptr;
    {
        BuildGuard guard(engine.Scenes());
        try {
            auto& scope = builder.NewScope("copy of " + original.GetName());
            root = builder.Build(entry, scope, parent, "");
            scope.root = root;
            std::vector<Object*> copyOrder;
            CollectOrder(*root, copyOrder);
            // Pairs originals and copies by position: for an object with one component and one
            // child, places 0, 1 and 2 match in both lists. This has to come after Build, when the
            // copies exist, and before ApplyFields, which uses the map to redirect ids.
            for (size_t i = 0; i < originalOrder.size() && i < copyOrder.size(); ++i)
                builder.cloneMap[originalOrder[i]->GetHandle().Packed()] = copyOrder[i];
            builder.ApplyFields();
            if (placement)
                root->GetTransform().SetPositionAndRotation(placement->position, placement->rotation);
        } catch (...) {
            builder.Rollback();
            throw;
        }
    }
    WakeAll({root});
    return root;
}

SceneObject* Instantiate(SceneObject& original, Transform* parent) {
    return ContentLoader::Clone(Engine::Current(), original, parent);
}

SceneObject* Instantiate(SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    // Placed before it wakes, so Awake and OnEnable see the final position.
    Placement placement{position, rotation};
    return ContentLoader::Clone(Engine::Current(), original, parent, &placement);
}

}  // namespace engine
