#pragma once
// Something the canvas draws: a colour, whether pointers hit it, and the draw items it adds to the frame.
// The colour is multiplied by a tint that selectables fade between states (CrossFadeColor) and by the
// alpha of the CanvasGroups above it.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;

// What the canvas walk hands each graphic while it draws.
struct UiDrawState {
    float groupAlpha = 1.0f;
    PixelRect clip{0, 0, 0, 0};
};

class Graphic : public UIBehaviour {
    ENGINE_TYPE(Graphic, UIBehaviour)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Canvas* GetCanvas() const;

    // The tint from state transitions; white by default.
    Color CanvasRendererColor() const { return tint; }
    void SetCanvasRendererColor(Color c) { tint = c; }
    // Fades the tint to `target` (its alpha too when useAlpha) over `duration` seconds; 0 is instant.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // Fades only the tint's alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Whether a pointer at this screen point hits the graphic: inside its rect, no raycast filter on it or
    // above refuses, and no CanvasGroup above stops raycasts.
    virtual bool Raycast(Vector2 screenPoint) const;

    // The colour it is drawn with.
    Color DrawColor(const UiDrawState& state) const;
    virtual void Populate(std::vector<UiItem>& out, const UiDrawState& state) const = 0;

    // Draw order in the last canvas walk (higher is on top); -1 when it was not drawn.
    int Depth() const { return depth; }
    void SetDepth(int d) { depth = d; }

    // Screen placement of the object's rect (rotation about the screen normal, scale included).
    static UiPlacement PlacementOf(const RectTransform& rect, const UiDrawState& state);

    void Reflect(Reflector& r) override;
    void OnDisable() override;

private:
    Color tint = Color::White();
    int depth = -1;
};

}  // namespace engine::ui
