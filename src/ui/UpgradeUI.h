#pragma once
// One upgrade slot of the upgrade menu: the upgrade's icon, its price (or "MAX") and one progress ball per
// level, a button that selects the slot, an outline and a tinted background for the selected slot, and a
// glow that pulses while the upgrade is affordable. A slot without an upgrade shows the lock icon.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "src/ui/GlowPulse.h"

namespace engine::ui {
class Button;
class Image;
class Shadow;
class Text;
}  // namespace engine::ui
class Upgrade;
class UI_ProgressBall;

class UpgradeUI : public engine::Component {
    ENGINE_TYPE(UpgradeUI, engine::Component)
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Button> selection;
    engine::Ref<engine::ui::Image> selectionOutline;
    engine::Ref<engine::ui::Text> priceText;
    std::vector<engine::Ref<UI_ProgressBall>> progressBalls;
    // Hidden on a slot without upgrade.
    std::vector<engine::Ref<engine::SceneObject>> thingsToDisableOnLock;
    // Price text colours: affordable / not.
    engine::Color defaultGradient = engine::Color::White();
    engine::Color redGradient{0.95f, 0.3f, 0.3f, 1.0f};
    // Atlas sprite of a slot without upgrade.
    std::string lockIcon = "lock";

    // Raised with this slot when its button is pressed.
    engine::Event<UpgradeUI*> OnUpgradeSelected;

    Upgrade* GetUpgrade() const;
    const GlowPulse& Glow() const { return glow; }

    // Shows the upgrade; none is ignored.
    void SetUpgrade(Upgrade* upgrade);
    // No upgrade here: the slot's details are hidden and the lock icon shows.
    void LockUpgrade();
    // After a purchase: balls, price and glow.
    void UpgradeImproved();
    void ShowOutline(bool show);
    // The glow follows whether the upgrade can be bought now.
    void RefreshUpgradeHighlight();
    // Presses the slot as its button does.
    void Select() { OnUpgradeSelected.Raise(this); }

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void UpdateTexts();
    void UpdateBalls();
    void RestartGlowColour();

    engine::Ref<engine::ui::Shadow> shadowEffect;
    engine::Ref<engine::ui::Image> backgroundPanel;
    engine::Color highlightColor{1.0f, 0.85f, 0.3f, 0.9f};
    engine::Color hiddenHighlightColor{1.0f, 0.85f, 0.3f, 0.0f};
    engine::Color selectedHighlightColor{0.35f, 0.55f, 0.95f, 1.0f};
    engine::Color notSelectedHighlightColor{0.16f, 0.2f, 0.32f, 1.0f};

    engine::Ref<Upgrade> upgrade;
    GlowPulse glow;
};
