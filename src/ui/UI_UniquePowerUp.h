#pragma once
// The skins screen's badge naming the selected skin's own power-up: its icon and name on a panel sized to
// fit them. A skin without one hides the badge; the next skin that has one shows it again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/player/PowerUpType.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class UI_UniquePowerUp : public engine::Component {
    ENGINE_TYPE(UI_UniquePowerUp, engine::Component)
public:
    struct IconAndName {
        PowerUpType powerUpType = PowerUpType::MultiShot;
        // A sprite of the atlas.
        std::string icon;
        std::string powerUpName;

        void Reflect(engine::Reflector& r) {
            r.Field("powerUpType", powerUpType);
            r.Field("icon", icon);
            r.Field("powerUpName", powerUpName);
        }
    };

    static engine::Ref<UI_UniquePowerUp> instance;

    std::vector<IconAndName> iconAndNameDatas;
    float padding = 20;
    engine::Ref<engine::ui::Image> icon;
    // The badge; this object when unset.
    engine::Ref<engine::ui::RectTransform> panel;
    engine::Ref<engine::ui::Text> powerUpName;

    // Shows the badge for that kind; nothing changes for a kind without an entry.
    void SetUniquePowerUp(PowerUpType type);
    void HideUniquePowerUp();

    void Reflect(engine::Reflector& r) override;
    void Awake() override { instance = this; }

private:
    engine::SceneObject& Panel();
};
