/*
 * Puts recoloured, shifted copies of a graphic's draw items behind it. Both ModifyItems versions
 * take the tail of the list from `from` on, have AddCopies append altered copies to a separate
 * list, and insert that list just ahead of the originals. Items before `from` are left alone.
 */
#include "engine/ui/Shadow.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Shadow)
ENGINE_REGISTER_TYPE(Outline)

void Shadow::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("effectColor", effectColor);
    r.Field("effectDistance", effectDistance);
    r.Field("useGraphicAlpha", useGraphicAlpha);
}

void Shadow::AddCopies(const std::vector<UiItem>& originals, Vector2 offset, std::vector<UiItem>& out) const {
    for (const UiItem& original : originals) {
        UiItem copy = original;
        std::visit(
            [&](auto& item) {
                glm::vec4 c = effectColor.ToVector4();
                // With an effectColor alpha of 0.5 and an item drawn at alpha 0.4 the copy gets
                // 0.2, so a fading graphic takes its shadow with it.
                if (useGraphicAlpha) c.a *= item.color.a;
                item.color = c;
                item.placement.rect.x += offset.x;
                item.placement.rect.y += offset.y;
                if constexpr (std::is_same_v<std::decay_t<decltype(item)>, UiText>) {
                    // Every run in the shadow's colour; sizes and weights stay.
                    for (TextSpan& span : item.spans)
                        span.color = c;
                }
            },
            copy);
        out.push_back(std::move(copy));
    }
}

void Shadow::ModifyItems(std::vector<UiItem>& items, size_t from, float scale) const {
    if (from >= items.size()) return;
    std::vector<UiItem> originals(items.begin() + long(from), items.end());
    std::vector<UiItem> copies;
    AddCopies(originals, effectDistance * scale, copies);
    items.insert(items.begin() + long(from), copies.begin(), copies.end());
}

void Outline::ModifyItems(std::vector<UiItem>& items, size_t from, float scale) const {
    if (from >= items.size()) return;
    std::vector<UiItem> originals(items.begin() + long(from), items.end());
    std::vector<UiItem> copies;
    const Vector2 d = effectDistance * scale;
    // With effectDistance (1, -1) and scale 2, d is (2, -2) and the offsets are (2, -2), (2, 2),
    // (-2, -2) and (-2, 2).
    for (Vector2 offset : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        AddCopies(originals, offset, copies);
    items.insert(items.begin() + long(from), copies.begin(), copies.end());
}

}  // namespace engine::ui
