#pragma once
// A follower that converts between the world and the screen: a UI mark that follows a world object
// (`WorldToScreen` in pixels, `WorldToView` in viewport units scaled to a rectangle's size), or a world
// object that follows a point given in screen pixels (`ScreenToWorld`). `offset` is added after the
// conversion. Without a target, or without a camera, it stays where it is.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/effects/Stalker.h"

enum class ConversionType { WorldToScreen = 0, WorldToView = 1, ScreenToWorld = 2 };

class StalkerScreen : public Stalker {
    ENGINE_TYPE(StalkerScreen, Stalker)
public:
    // The main camera when not set before the first frame.
    engine::Ref<engine::Camera> screenCamera;
    ConversionType conversionType = ConversionType::WorldToView;
    // The rectangle `WorldToView` scales viewport units to (the root canvas); its own rectangle when not
    // set.
    engine::Ref<engine::ui::RectTransform> rootCanvasRect;

    void SetTarget(engine::SceneObject* newTarget) { target = newTarget; }
    engine::Vector3 TargetPosition() override;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
