/*
 * Looks up a power-up's icon and name in a reflected table, puts them on the badge and resizes it
 * to fit. Panel picks the object that is shown, resized and hidden, so SetUniquePowerUp and
 * HideUniquePowerUp act on the same one. The image and text may each be unset.
 */
#include "src/ui/UI_UniquePowerUp.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UI_UniquePowerUp)

engine::Ref<UI_UniquePowerUp> UI_UniquePowerUp::instance;

void UI_UniquePowerUp::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("iconAndNameDatas", iconAndNameDatas);
    r.Field("padding", padding);
    r.Field("icon", icon);
    r.Field("panel", panel);
    r.Field("powerUpName", powerUpName);
}

engine::SceneObject& UI_UniquePowerUp::Panel() {
    engine::ui::RectTransform* rect = panel.Get();
    return rect ? rect->GetGameObject() : GetGameObject();
}

void UI_UniquePowerUp::SetUniquePowerUp(PowerUpType type) {
    const IconAndName* entry = nullptr;
    // The first entry of a kind wins; later duplicates are never reached.
    for (const IconAndName& candidate : iconAndNameDatas)
        if (candidate.powerUpType == type) {
            entry = &candidate;
            break;
        }
    if (!entry) return;
    engine::ui::Image* image = icon.Get();
    engine::ui::Text* name = powerUpName.Get();
    if (image) image->sprite = entry->icon;
    // The text must be set before PreferredWidth is read below, or the panel would be sized for
    // the previous name.
    if (name) name->SetText(entry->powerUpName);
    engine::SceneObject& badge = Panel();
    // A badge hidden for a skin without a power-up of its own shows again for one that has one.
    badge.SetActive(true);
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(badge)) {
        const float iconWidth =
            image ? engine::ui::RectTransform::Ensure(image->GetGameObject()).Size().x : 0;
        const float nameWidth = name ? name->PreferredWidth() : 0;
        // With padding 20, an icon 64 wide and a name 150 wide, the panel becomes 40 + 64 + 150 =
        // 254. A missing icon or name adds 0.
        rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                        2 * padding + iconWidth + nameWidth);
    }
}

void UI_UniquePowerUp::HideUniquePowerUp() {
    Panel().SetActive(false);
}
