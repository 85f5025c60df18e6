#pragma once
// A demonstration spawner for trying effects in a scene: each press of "Fire1" (the left mouse button, a
// touch, or left Ctrl) copies a random template to a random spawn point and shows the copy's name.
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class InstanceVFX : public engine::Component {
    ENGINE_TYPE(InstanceVFX, engine::Component)
public:
    std::vector<engine::TemplateRef<engine::SceneObject>> Templates;
    // Spawn points.
    std::vector<engine::Ref<engine::SceneObject>> InstanceTransform;
    // Kept for the scenes that set it; the spawner does not read it.
    int Index = 0;
    engine::Ref<engine::ui::Text> targetText;

    // Whether "Fire1" went down this frame.
    static bool Fire1Down();
    // One copy of a random template at a random spawn point; nullptr (logged) when either list is empty or
    // the picked entry is missing.
    engine::SceneObject* SpawnRandom();

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("Templates", Templates);
        r.Field("InstanceTransform", InstanceTransform);
        r.Field("Index", Index);
        r.Field("targetText", targetText);
    }
    void Start() override;
    void Update() override;
};
