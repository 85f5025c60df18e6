#pragma once
// Sets colour properties of one material: the shared material itself (`isShared`, every user changes), or
// a private copy made on first use (only what this helper is given changes). SetSharedMaterial points it
// at a material someone else owns, such as a renderer's own copy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

struct MaterialColorHelper {
    bool isShared = true;
    engine::Ref<engine::Material> material;

    MaterialColorHelper() = default;
    // A copy shares the settings, not the private copy: it makes its own on first use.
    MaterialColorHelper(const MaterialColorHelper& other)
        : isShared(other.isShared), material(other.material) {}
    MaterialColorHelper& operator=(const MaterialColorHelper& other);

    void SetColor(const std::string& name, const engine::Color& color);
    void SetColor(const std::vector<std::string>& names, const engine::Color& color);
    void SetColor(int colorID, const engine::Color& color);
    void SetSharedMaterial(engine::Material* instance);
    // The material written to; null until first use, or when there is no material.
    engine::Material* Target() const { return written.Get(); }

    void Reflect(engine::Reflector& r) {
        r.Field("isShared", isShared);
        r.Field("material", material);
    }

private:
    void Prepare();

    // Checked: a renderer's own copy given to SetSharedMaterial goes with its renderer.
    engine::Ref<engine::Material> written;
    std::unique_ptr<engine::Material> privateCopy;
};
