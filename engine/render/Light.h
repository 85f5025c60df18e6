#pragma once
// The scene's light. The renderer lights with one directional light, shining along its object's forward
// axis, plus an ambient colour; other light types are kept for content but not drawn.
#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
    ENGINE_TYPE(Light, Component)
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambientColor{0.22f, 0.24f, 0.30f, 1.0f};

    void Reflect(Reflector& r) override {
        Super::Reflect(r);
        r.Field("lightType", type);  // "type" names the component in content
        r.Field("color", color);
        r.Field("intensity", intensity);
        r.Field("ambientColor", ambientColor);
    }

    DirectionalLight ToDirectionalLight() const;

    // Listed for the render walk while enabled.
    void OnEnable() override { EnabledRegistry<Light>::Add(*this, registryOrder); }
    void OnDisable() override { EnabledRegistry<Light>::Remove(*this, registryOrder); }

private:
    RegistryOrder registryOrder;
};

}  // namespace engine
