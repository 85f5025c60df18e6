#pragma once
// A copy of its object's graphic drawn behind it in one colour, moved by effectDistance (canvas units): a
// drop shadow, or a glow when the colour is bright and the distance small. Outline draws four copies, one
// toward each corner.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Shadow : public UIBehaviour {
    ENGINE_TYPE(Shadow, UIBehaviour)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    // The copy's alpha is also multiplied by the graphic's drawn alpha.
    bool useGraphicAlpha = true;

    // Inserts the copies of items[from..] before them. `scale` is screen pixels per canvas unit.
    virtual void ModifyItems(std::vector<UiItem>& items, size_t from, float scale) const;

    void Reflect(Reflector& r) override;

protected:
    void AddCopies(const std::vector<UiItem>& originals, Vector2 offset, std::vector<UiItem>& out) const;
};

class Outline : public Shadow {
    ENGINE_TYPE(Outline, Shadow)
public:
    void ModifyItems(std::vector<UiItem>& items, size_t from, float scale) const override;
};

}  // namespace engine::ui
