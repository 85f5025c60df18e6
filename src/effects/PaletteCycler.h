#pragma once
// Blends the background camera and a list of renderers to one of the world palettes (or the boss palette)
// over `cycleLerpTime` seconds: each renderer's own material colour and the camera's background colour move
// from what they are to the palette's. A blend started while another runs does not stop it; both write
// until each ends. Renderers without a colour in the palette get white, with a warning.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/Palette.h"

class PaletteCycler : public engine::Component {
    ENGINE_TYPE(PaletteCycler, engine::Component)
public:
    std::vector<Palette> regularPalettes;
    Palette bossPalette;
    float cycleLerpTime = 1;
    bool includeCamera = true;
    engine::Ref<engine::Camera> backgroundCamera;
    std::vector<engine::Ref<engine::MeshRenderer>> affectedRenderers;

    // Blends to the palette at `index` wrapped into the list (negative indices count from the end).
    void CycleRegular(int index);
    void CycleBoss();
    void SetPalette(const Palette& palette);

    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine Blend(Palette target);
};
