#pragma once
// Sets its canvas's scale factor from the screen: constant, or scaled from a reference resolution matching
// the width, the height or a blend of both (in log space, so a screen twice as wide and half as high
// cancels out at a match of 0.5), or by the screen's density.
#include "engine/math/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasScaler : public UIBehaviour {
    ENGINE_TYPE(CanvasScaler, UIBehaviour)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The factor for a screen of this size and density.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Writes the factor for the current screen to the canvas.
    void Handle();

    void Reflect(Reflector& r) override;
    void OnEnable() override { Handle(); }
};

}  // namespace engine::ui
