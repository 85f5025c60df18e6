#pragma once
// Settings for a whole subtree: its opacity, whether its controls take input, and whether its graphics are
// hit by pointers. Groups multiply down the hierarchy unless one ignores its parents.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
    ENGINE_TYPE(CanvasGroup, Component)
public:
    float Alpha() const { return alpha; }
    bool Interactable() const { return interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetAlpha(float a);
    void SetInteractable(bool v);
    void SetBlocksRaycasts(bool v);
    void SetIgnoreParentGroups(bool v);

    // The combined effect of the enabled groups on `obj` and above.
    static float GroupAlpha(const SceneObject& obj);
    static bool GroupAllowsInteraction(const SceneObject& obj);
    static bool GroupBlocksRaycasts(const SceneObject& obj);

    void Reflect(Reflector& r) override;
    void OnEnable() override { Notify(); }
    void OnDisable() override { Notify(); }

private:
    void Notify();

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
