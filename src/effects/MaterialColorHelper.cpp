/*
 * Picks the material lazily: every colour write goes through the id overload, which calls Prepare
 * and then writes to whatever written refers to. Names are turned into ids first, and with no
 * material the write is dropped.
 */
#include "src/effects/MaterialColorHelper.h"

#include "src/effects/MaterialProperty.h"

MaterialColorHelper& MaterialColorHelper::operator=(const MaterialColorHelper& other) {
    if (this != &other) {
        isShared = other.isShared;
        material = other.material;
        // The old target belongs to the old settings; clearing it makes the next Prepare choose
        // again from the new ones.
        written = nullptr;
        privateCopy.reset();
    }
    return *this;
}

void MaterialColorHelper::Prepare() {
    if (written) return;
    engine::Material* source = material.Get();
    if (!source) return;
    if (isShared) {
        written = source;
        return;
    }
    privateCopy = std::make_unique<engine::Material>();
    privateCopy->CopyPropertiesFrom(*source);
    privateCopy->SetName(source->Name() + " (copy)");
    written = privateCopy.get();
}

void MaterialColorHelper::SetColor(const std::string& name, const engine::Color& color) {
    SetColor(MaterialProperty::PropertyToID(name), color);
}

void MaterialColorHelper::SetColor(const std::vector<std::string>& names, const engine::Color& color) {
    for (const std::string& name : names)
        SetColor(name, color);
}

void MaterialColorHelper::SetColor(int colorID, const engine::Color& color) {
    Prepare();
    if (engine::Material* m = written.Get()) MaterialProperty::SetColor(*m, colorID, color);
}

void MaterialColorHelper::SetSharedMaterial(engine::Material* instance) {
    Prepare();
    // Replaces whatever Prepare chose. Once the instance is gone, written reads null and the next
    // SetColor falls back to a private copy of material.
    written = instance;
    isShared = false;
}
