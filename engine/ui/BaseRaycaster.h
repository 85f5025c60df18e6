#pragma once
// Finds what a pointer hits. GraphicRaycaster, on a canvas, hits the graphics of that canvas that are
// raycast targets, in drawing order; graphics under a nested canvas with its own raycaster are left to it.
#include <vector>

#include "engine/core/EnabledRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class BaseRaycaster : public UIBehaviour {
    ENGINE_TYPE(BaseRaycaster, UIBehaviour)
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    RegistryOrder registryOrder;
};

class GraphicRaycaster : public BaseRaycaster {
    ENGINE_TYPE(GraphicRaycaster, BaseRaycaster)
public:
    // Graphics turned away from the screen are not hit.
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine::ui
