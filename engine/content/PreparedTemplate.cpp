#include "engine/content/PreparedTemplate.h"

#include <unordered_map>
#include <utility>

#include "engine/content/SceneManager.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

using Slot = PreparedTemplate::Slot;
using Target = PreparedTemplate::Target;

// Objects in the order the builder makes them: the object, its components, then its children.
void Order(SceneObject& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (auto& c : o.Components())
        out.push_back(c.get());
    for (Transform* child : o.GetTransform().Children())
        Order(child->GetGameObject(), out);
}

// Writes down every reflected field of a component of the built template.
class Recorder final : public Reflector {
public:
    Recorder(std::vector<Slot>& out, const std::unordered_map<const Object*, int>& index)
        : out(out), index(index) {}

    void Value(std::string_view, bool& v) override { out.emplace_back(v); }
    void Value(std::string_view, int32_t& v) override { out.emplace_back(v); }
    void Value(std::string_view, int64_t& v) override { out.emplace_back(v); }
    void Value(std::string_view, uint32_t& v) override { out.emplace_back(v); }
    void Value(std::string_view, float& v) override { out.emplace_back(v); }
    void Value(std::string_view, double& v) override { out.emplace_back(v); }
    void Value(std::string_view, std::string& v) override { out.emplace_back(v); }
    void Value(std::string_view, Vector2& v) override { out.emplace_back(v); }
    void Value(std::string_view, Vector3& v) override { out.emplace_back(v); }
    void Value(std::string_view, Vector4& v) override { out.emplace_back(v); }
    void Value(std::string_view, Quaternion& v) override { out.emplace_back(v); }
    void Value(std::string_view, Color& v) override { out.emplace_back(v); }
    void Reference(std::string_view, RefAccess& ref) override { out.emplace_back(TargetOf(ref.GetObject())); }
    void Template(std::string_view, TemplateAccess& t) override {
        out.emplace_back(PreparedTemplate::TemplateSlot{t.Path(), TargetOf(t.Original())});
    }
    void Struct(std::string_view, StructAccess& s) override { s.Visit(*this); }
    void Array(std::string_view, ArrayAccess& a) override {
        out.emplace_back(PreparedTemplate::Count{a.Size()});
        for (size_t i = 0; i < a.Size(); ++i)
            a.VisitElement(i, *this);
    }
    void Wired(std::string_view, SceneEventBase& e) override {
        PreparedTemplate::WiredSlot w;
        w.calls = e.Calls();
        for (WiredCall& c : w.calls) {
            w.targets.push_back(TargetOf(c.target.Get()));
            c.target.Reset();
        }
        out.emplace_back(std::move(w));
    }

private:
    Target TargetOf(const Object* o) const {
        if (!o) return {};
        const auto it = index.find(o);
        return it != index.end() ? Target{it->second, {}} : Target{-1, o->GetHandle()};
    }
    std::vector<Slot>& out;
    const std::unordered_map<const Object*, int>& index;
};

// Sets the fields of a new copy's component from the records, in the same walk.
class Applier final : public Reflector {
public:
    Applier(const std::vector<Slot>& slots, const std::vector<Object*>& copy) : slots(slots), copy(copy) {}

    void Value(std::string_view, bool& v) override { v = Next<bool>(); }
    void Value(std::string_view, int32_t& v) override { v = Next<int32_t>(); }
    void Value(std::string_view, int64_t& v) override { v = Next<int64_t>(); }
    void Value(std::string_view, uint32_t& v) override { v = Next<uint32_t>(); }
    void Value(std::string_view, float& v) override { v = Next<float>(); }
    void Value(std::string_view, double& v) override { v = Next<double>(); }
    void Value(std::string_view, std::string& v) override { v = Next<std::string>(); }
    void Value(std::string_view, Vector2& v) override { v = Next<Vector2>(); }
    void Value(std::string_view, Vector3& v) override { v = Next<Vector3>(); }
    void Value(std::string_view, Vector4& v) override { v = Next<Vector4>(); }
    void Value(std::string_view, Quaternion& v) override { v = Next<Quaternion>(); }
    void Value(std::string_view, Color& v) override { v = Next<Color>(); }
    void Reference(std::string_view, RefAccess& ref) override {
        if (Object* o = Resolve(Next<Target>()))
            ref.Assign(o);
        else
            ref.Clear();
    }
    void Template(std::string_view, TemplateAccess& t) override {
        const auto& slot = Next<PreparedTemplate::TemplateSlot>();
        if (auto* o = dynamic_cast<SceneObject*>(Resolve(slot.original)))
            t.SetOriginal(o);
        else
            t.SetPath(slot.path);
    }
    void Struct(std::string_view, StructAccess& s) override { s.Visit(*this); }
    void Array(std::string_view, ArrayAccess& a) override {
        a.Resize(Next<PreparedTemplate::Count>().n);
        for (size_t i = 0; i < a.Size(); ++i)
            a.VisitElement(i, *this);
    }
    void Wired(std::string_view, SceneEventBase& e) override {
        const auto& w = Next<PreparedTemplate::WiredSlot>();
        e.Calls() = w.calls;
        for (size_t i = 0; i < w.calls.size(); ++i)
            e.Calls()[i].target = Ref<Object>(Resolve(w.targets[i]));
    }

private:
    template <class T>
    const T& Next() {
        // The same type walks the same list: a mismatch is a fault of this code, not of the content.
        return std::get<T>(slots.at(next++));
    }
    Object* Resolve(const Target& t) const {
        if (t.index >= 0) return size_t(t.index) < copy.size() ? copy[size_t(t.index)] : nullptr;
        return Object::Resolve(t.handle);
    }
    const std::vector<Slot>& slots;
    const std::vector<Object*>& copy;
    size_t next = 0;
};

std::vector<std::pair<const Engine*, PreparedTemplates*>>& AllModules() {
    static std::vector<std::pair<const Engine*, PreparedTemplates*>> all;
    return all;
}

}  // namespace

std::unique_ptr<PreparedTemplate> PreparedTemplate::Prepare(Engine& engine, const std::string& path) {
    SceneObject* built = ContentLoader::BuildTemplateAsleep(engine, path);
    auto prepared = std::make_unique<PreparedTemplate>();
    std::vector<Object*> order;
    Order(*built, order);
    std::unordered_map<const Object*, int> index;
    for (size_t i = 0; i < order.size(); ++i)
        index.emplace(order[i], int(i));
    // Nodes in the same walk as Order, so a node's objects come in the order they are counted there.
    struct Walk {
        SceneObject* object;
        int parent;
    };
    std::vector<Walk> stack{{built, -1}};
    while (!stack.empty()) {
        const Walk w = stack.back();
        stack.pop_back();
        const Transform& t = w.object->GetTransform();
        Node node{w.parent,          w.object->GetName(),    w.object->Tag(),
                  w.object->Layer(), w.object->ActiveSelf(), t.LocalPosition(),
                  t.LocalScale(),    t.LocalRotation(),      {}};
        for (auto& c : w.object->Components()) {
            Part part{&c->GetType(), {}};
            Recorder recorder(part.slots, index);
            c->Reflect(recorder);
            node.parts.push_back(std::move(part));
        }
        prepared->partCount += node.parts.size();
        prepared->nodes.push_back(std::move(node));
        const int self = int(prepared->nodes.size()) - 1;
        const auto& kids = t.Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(Walk{&(*it)->GetGameObject(), self});
    }
    prepared->objectCount = order.size();
    // Never woken, so nothing of it ran: it goes without a trace.
    engine.DestroyImmediate(built);
    return prepared;
}

SceneObject* PreparedTemplate::Instantiate(Engine& engine, Transform* parent,
                                           const Placement* placement) const {
    Scene& scene = parent ? *parent->GetGameObject().GetScene() : engine.ActiveScene();
    std::vector<SceneObject*> objects;
    objects.reserve(nodes.size());
    SceneObject* root = nullptr;
    engine.Scenes().BeginBuild();
    try {
        // First the tree, every object and component in the builder's order (nodes come parents first, each
        // before its children, so this is the order Order counts in and the recorded indices match), ...
        std::vector<Object*> order;
        order.reserve(objectCount);
        std::vector<Component*> parts;
        parts.reserve(partCount);
        for (const Node& n : nodes) {
            Transform* under = n.parent < 0 ? parent : &objects[size_t(n.parent)]->GetTransform();
            SceneObject* o = engine.CreateObjectIn(scene, n.name, under);
            if (!root) root = o;
            objects.push_back(o);
            order.push_back(o);
            o->SetTag(n.tag);
            o->SetLayer(n.layer);
            o->SetActive(n.active);
            Transform& t = o->GetTransform();
            t.SetLocalPosition(n.position);
            t.SetLocalRotation(n.rotation);
            t.SetLocalScale(n.scale);
            for (const Part& p : n.parts) {
                Component* c = o->AddComponent(*p.type);
                parts.push_back(c);
                if (c) order.push_back(c);
            }
        }
        // ... then every field, ...
        size_t k = 0;
        for (const Node& n : nodes)
            for (const Part& p : n.parts)
                if (Component* c = parts[k++]) {
                    Applier applier(p.slots, order);
                    c->Reflect(applier);
                }
        if (placement) root->GetTransform().SetPositionAndRotation(placement->position, placement->rotation);
    } catch (...) {
        engine.Scenes().EndBuild();
        if (root && Object::IsAlive(root->GetHandle())) engine.DestroyImmediate(root);
        throw;
    }
    engine.Scenes().EndBuild();
    // ... and then it wakes, in creation order.
    Ref<SceneObject> ref(root);
    root->WakeHierarchy();
    return ref.Get();
}

ENGINE_REGISTER_MODULE(PreparedTemplates)

PreparedTemplates::PreparedTemplates() : owner(Engine::TryCurrent()) {
    AllModules().emplace_back(owner, this);
}

PreparedTemplates::~PreparedTemplates() {
    std::erase(AllModules(), std::pair<const Engine*, PreparedTemplates*>(owner, this));
}

PreparedTemplates* PreparedTemplates::Of(const Engine* engine) {
    if (!engine) return nullptr;
    for (const auto& [e, m] : AllModules())
        if (e == engine) return m;
    return nullptr;
}

const PreparedTemplate& PreparedTemplates::Get(Engine& engine, const std::string& path) {
    auto it = byPath.find(path);
    if (it == byPath.end()) it = byPath.emplace(path, PreparedTemplate::Prepare(engine, path)).first;
    return *it->second;
}

}  // namespace engine
