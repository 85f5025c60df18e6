/*
 * Combines opacity, interactability and raycast blocking over a hierarchy. The setters that affect
 * input tell the UI behaviours below through Notify, while the static Group functions work out the
 * combined value on request by walking up from an object, so no result is cached here.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(CanvasGroup)

void CanvasGroup::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

// Unlike the other setters this sends no notification; GroupAlpha reads the new value the next
// time it is asked.
void CanvasGroup::SetAlpha(float a) {
    alpha = Mathf::Clamp01(a);
}

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable) return;
    interactable = v;
    Notify();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v == blocksRaycasts) return;
    blocksRaycasts = v;
    Notify();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups) return;
    ignoreParentGroups = v;
    Notify();
}

void CanvasGroup::Notify() {
    if (IsDestroying()) return;
    for (UIBehaviour* b : GetGameObject().GetComponentsInChildren<UIBehaviour>())
        b->OnCanvasGroupChanged();
}

namespace {
// Visits the enabled groups from `obj` upwards until one ignores its parents.
template <class Fn>
void ForEachGroup(const SceneObject& obj, Fn&& fn) {
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            fn(*g);
            // Only marks the stop, so further groups on this same object still count before the
            // walk ends.
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject& obj) {
    // Two nested groups at 0.5 give 0.25; if the inner one ignores its parents the result is 0.5.
    // Without groups it is 1.
    float a = 1.0f;
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

bool CanvasGroup::GroupAllowsInteraction(const SceneObject& obj) {
    bool allowed = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::GroupBlocksRaycasts(const SceneObject& obj) {
    bool blocks = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
    return blocks;
}

}  // namespace engine::ui
