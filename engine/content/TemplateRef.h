#pragma once
// A field that names something to copy: an object template file ("templates/enemies/mine.json") or an
// object in the same content (its path). Pools and spawners hold these and instantiate them.
//
//     TemplateRef<Asteroid> asteroidTemplate;       // r.Field("asteroidTemplate", asteroidTemplate);
//     Asteroid* a = asteroidTemplate.Instantiate(position, rotation, parent);
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace engine {

class Engine;
struct Placement;

class TemplateAccess {
public:
    virtual ~TemplateAccess() = default;

    bool IsSet() const { return !path.empty() || original.Get(); }
    // The template file, when it is one.
    const std::string& Path() const { return path; }
    SceneObject* Original() const { return original.Get(); }

    void SetPath(std::string p) {
        path = std::move(p);
        original.Reset();
    }
    void SetOriginal(SceneObject* o) {
        original = Ref<SceneObject>(o);
        path.clear();
    }

    // A new copy: active as the template is, under `parent` (or a root of the active scene).
    SceneObject* InstantiateObject(Transform* parent = nullptr) const;
    SceneObject* InstantiateObject(const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr) const;
    // The template's name (for pools that name their copies after it).
    std::string TemplateName() const;

private:
    SceneObject* FromFile(Engine& engine, Transform* parent, const Placement* placement) const;

    std::string path;
    Ref<SceneObject> original;
};

template <class T = SceneObject>
class TemplateRef : public TemplateAccess {
public:
    T* Instantiate(Transform* parent = nullptr) const { return Pick(InstantiateObject(parent)); }
    T* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const {
        return Pick(InstantiateObject(position, rotation, parent));
    }

private:
    static T* Pick(SceneObject* o) {
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return o;
        else
            return o->GetComponent<T>();
    }
};

}  // namespace engine
