#pragma once
// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its RectTransform is sized
// to the screen divided by the scale factor and placed so that world units under it are screen pixels.
// Canvases draw in ascending sortingOrder (then creation order), each in hierarchy order; a nested canvas
// draws in place inside its parent's tree.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay = 0,
    // Drawn as an overlay too: the game's UI camera always covers the whole screen.
    ScreenSpaceCamera = 1,
    // Not drawn and not raycast by the screen-space pipeline.
    WorldSpace = 2,
};

class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Set by a CanvasScaler on the same object; 1 without one.
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

    // Active root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    // Brings every canvas up to date: scalers, the root rects, layout groups and the rects of every
    // element, with their size-change notifications. Runs before input is handled and before drawing.
    static void ForceUpdateCanvases();

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RegistryOrder registryOrder;
    void UpdateRootRect();
};

}  // namespace engine::ui
