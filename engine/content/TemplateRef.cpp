#include "engine/content/TemplateRef.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/PreparedTemplate.h"
#include "engine/core/Engine.h"

namespace engine {

SceneObject* TemplateAccess::InstantiateObject(Transform* parent) const {
    Engine& engine = Engine::Current();
    if (SceneObject* o = original.Get()) return ContentLoader::Clone(engine, *o, parent);
    if (!path.empty()) return FromFile(engine, parent, nullptr);
    return nullptr;
}

SceneObject* TemplateAccess::InstantiateObject(const Vector3& position, const Quaternion& rotation,
                                               Transform* parent) const {
    Engine& engine = Engine::Current();
    Placement placement{position, rotation};
    if (SceneObject* o = original.Get()) return ContentLoader::Clone(engine, *o, parent, &placement);
    if (!path.empty()) return FromFile(engine, parent, &placement);
    return nullptr;
}

SceneObject* TemplateAccess::FromFile(Engine& engine, Transform* parent, const Placement* placement) const {
    // The file is read and recorded once per engine; each copy is made from the records.
    if (PreparedTemplates* prepared = PreparedTemplates::Of(&engine))
        return prepared->Get(engine, path).Instantiate(engine, parent, placement);
    return ContentLoader::InstantiateTemplate(engine, path, parent, placement);
}

std::string TemplateAccess::TemplateName() const {
    if (SceneObject* o = original.Get()) return o->GetName();
    if (path.empty()) return {};
    const auto& doc = Engine::Current().Assets().ReadJson(path);
    if (doc.is_object() && doc.contains("name") && doc["name"].is_string())
        return doc["name"].get<std::string>();
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return base.substr(0, base.size() - 5);
}

}  // namespace engine
