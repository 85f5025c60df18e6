/*
 * Chooses a material and blends one of its colours along a curve, one step a frame. Both forms of
 * InstantiateMaterial set the target and the property id, which Run reads again at each step, so a
 * new target takes over in the middle of a run. Without a target a run keeps time but writes
 * nothing.
 */
#include "src/effects/ColorAnimation.h"

#include "engine/core/Time.h"
#include "src/effects/MaterialProperty.h"

ENGINE_REGISTER_TYPE(ColorAnimation)

void ColorAnimation::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("renderer", renderer);
    r.Field("material", material);
    r.Field("autoInstantiate", autoInstantiate);
    r.Field("startColor", startColor);
    r.Field("toColor", toColor);
    r.Field("animationCurve", animationCurve);
    r.Field("speed", speed);
    r.Field("noStop", noStop);
    r.Field("colorName", colorName);
    r.Field("nullMaterialID", nullMaterialID);
    // StartAnim is overloaded, so the cast is needed to pick the form without arguments.
    r.Method("StartAnim", static_cast<void (ColorAnimation::*)()>(&ColorAnimation::StartAnim));
}

void ColorAnimation::Start() {
    if (autoInstantiate) InstantiateMaterial();
}

void ColorAnimation::InstantiateMaterial() {
    // Every branch names the property: a run without a renderer must not write to an unset id.
    colorID = MaterialProperty::PropertyToID(colorName);
    animated = nullptr;
    if (engine::MeshRenderer* mr = renderer.Get()) {
        // A renderer has one material: it is the one animated when none is named (index 0), or when the
        // named one is what the renderer shows.
        const bool matches = material ? mr->sharedMaterial.Get() == material.Get() : nullMaterialID == 0;
        if (matches) animated = &mr->GetMaterial();
    }
    // This covers both a missing renderer and one that did not match. The named material itself is
    // then animated, not a copy; with none named the target stays null.
    if (!animated) animated = material.Get();
}

engine::Material* ColorAnimation::InstantiateMaterial(const engine::Material& mat) {
    colorID = MaterialProperty::PropertyToID(colorName);
    // This frees the copy from an earlier call, so a pointer returned by that call is no longer
    // valid.
    ownCopy = std::make_unique<engine::Material>();
    ownCopy->CopyPropertiesFrom(mat);
    animated = ownCopy.get();
    return animated;
}

void ColorAnimation::StartAnim() {
    StartRoutine(Run());
}

void ColorAnimation::StartAnim(const engine::Color& from, const engine::Color& to) {
    startColor = from;
    toColor = to;
    StartAnim();
}

engine::Routine ColorAnimation::Run() {
    float timer = 0;
    const float end = animationCurve.EndTime();
    // The end is tested before each write: with end 1 and steps of 0.4 the curve is read at 0, 0.4
    // and 0.8, and the run ends at 1.2.
    while (noStop || timer < end) {
        if (animated)
            MaterialProperty::SetColor(
                *animated, colorID, engine::Color::Lerp(startColor, toColor, animationCurve.Evaluate(timer)));
        timer += engine::Time::DeltaTime() * speed;
        co_await engine::NextFrame();
    }
}

void ColorAnimation::Stop(const engine::Color& set) {
    // Runs are stopped first so that no later step overwrites the colour set here.
    StopAllRoutines();
    if (animated) animated->color = set;
}
