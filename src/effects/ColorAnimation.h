#pragma once
// Animates one colour property (`colorName`) of a material from `startColor` to `toColor` along a curve.
// The material is the renderer's own copy when there is a renderer, else `material` itself, or a private
// copy made by InstantiateMaterial(mat). The run ends at the curve's last key without writing the colour
// there; with `noStop` it runs until stopped.
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class ColorAnimation : public engine::Component {
    ENGINE_TYPE(ColorAnimation, engine::Component)
public:
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Material> material;
    bool autoInstantiate = true;
    engine::Color startColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float speed = 1;
    bool noStop = false;
    std::string colorName = "_Color";
    int colorID = 0;
    // Which of the renderer's materials is animated when `material` is not set.
    int nullMaterialID = 0;

    void InstantiateMaterial();
    // A private copy of `mat` becomes the animated material; returns it.
    engine::Material* InstantiateMaterial(const engine::Material& mat);
    void StartAnim();
    void StartAnim(const engine::Color& from, const engine::Color& to);
    // Stops every run and sets the main colour.
    void Stop(const engine::Color& set);
    engine::Material* Animated() const { return animated; }

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Run();

    engine::Material* animated = nullptr;
    std::unique_ptr<engine::Material> ownCopy;
};
