/*
 * Draws one slot from the upgrade it holds and passes presses on through OnUpgradeSelected. The
 * menu supplies the upgrade with SetUpgrade or takes it away with LockUpgrade, and must call
 * UpgradeImproved or RefreshUpgradeHighlight after a purchase, because Update only animates the
 * glow and does not look at the upgrade.
 */
#include "src/ui/UpgradeUI.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "src/game/progression/Upgrade.h"
#include "src/ui/UI_ProgressBall.h"

ENGINE_REGISTER_TYPE(UpgradeUI)

void UpgradeUI::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("icon", icon);
    r.Field("selection", selection);
    r.Field("selectionOutline", selectionOutline);
    r.Field("priceText", priceText);
    r.Field("progressBalls", progressBalls);
    r.Field("thingsToDisableOnLock", thingsToDisableOnLock);
    r.Field("shadowEffect", shadowEffect);
    r.Field("backgroundPanel", backgroundPanel);
    r.Field("defaultGradient", defaultGradient);
    r.Field("redGradient", redGradient);
    r.Field("lockIcon", lockIcon);
    r.Field("highlightColor", highlightColor);
    r.Field("hiddenHighlightColor", hiddenHighlightColor);
    r.Field("selectedHighlightColor", selectedHighlightColor);
    r.Field("notSelectedHighlightColor", notSelectedHighlightColor);
    r.Method("Select", &UpgradeUI::Select);
}

Upgrade* UpgradeUI::GetUpgrade() const {
    return upgrade.Get();
}

void UpgradeUI::Start() {
    if (engine::ui::Button* button = selection.Get()) button->onClick.AddListener(this, [this] { Select(); });
}

void UpgradeUI::Update() {
    if (!glow.showHighlight) return;
    glow.Tick(engine::Time::DeltaTime());
    if (engine::ui::Shadow* shadow = shadowEffect.Get())
        shadow->effectColor = glow.ColorOf(hiddenHighlightColor, highlightColor);
}

void UpgradeUI::SetUpgrade(Upgrade* value) {
    if (!value) return;
    upgrade = value;
    // A slot locked for an earlier ship has these switched off, so they are turned on again here.
    for (const auto& thing : thingsToDisableOnLock)
        if (engine::SceneObject* o = thing.Get()) o->SetActive(true);
    if (engine::ui::Image* img = icon.Get()) img->sprite = value->icon;
    UpdateTexts();
    UpdateBalls();
    RefreshUpgradeHighlight();
}

void UpgradeUI::LockUpgrade() {
    upgrade = nullptr;
    for (const auto& thing : thingsToDisableOnLock)
        if (engine::SceneObject* o = thing.Get()) o->SetActive(false);
    if (engine::ui::Image* img = icon.Get()) img->sprite = lockIcon;
    // A locked slot never glows.
    if (glow.Refresh(false)) RestartGlowColour();
}

void UpgradeUI::UpgradeImproved() {
    if (!upgrade) return;
    UpdateBalls();
    UpdateTexts();
    RefreshUpgradeHighlight();
}

void UpgradeUI::ShowOutline(bool show) {
    if (engine::ui::Image* bg = backgroundPanel.Get())
        bg->color = show ? selectedHighlightColor : notSelectedHighlightColor;
    if (engine::ui::Image* outline = selectionOutline.Get()) outline->GetGameObject().SetActive(show);
}

void UpgradeUI::RefreshUpgradeHighlight() {
    Upgrade* u = upgrade.Get();
    if (!u) return;
    if (glow.Refresh(u->CanUpgrade())) RestartGlowColour();
}

void UpgradeUI::UpdateTexts() {
    Upgrade* u = upgrade.Get();
    engine::ui::Text* text = priceText.Get();
    if (!u || !text) return;
    text->color = u->CanUpgrade() ? defaultGradient : redGradient;
    // Same limit as the menu's maxed test: if UPGRADE_LEVELS were 5, level 4 would read MAX and
    // level 3 would still show a price.
    text->SetText(u->Level() >= Upgrade::UPGRADE_LEVELS - 1 ? std::string("MAX")
                                                            : std::to_string(u->Price()));
}

void UpgradeUI::UpdateBalls() {
    Upgrade* u = upgrade.Get();
    if (!u) return;
    // Level -1 lights no ball, and level 1 lights balls 0 and 1. Each ball is set either way, so a
    // slot reused for a less advanced upgrade loses the extra ones.
    for (size_t k = 0; k < progressBalls.size(); ++k)
        if (UI_ProgressBall* ball = progressBalls[k].Get()) ball->SetUpgraded(int(k) < u->Level() + 1);
}

// Update leaves the shadow alone while no highlight is shown, so without this reset a stopped glow
// could stay at its last shade.
void UpgradeUI::RestartGlowColour() {
    if (engine::ui::Shadow* shadow = shadowEffect.Get()) shadow->effectColor = hiddenHighlightColor;
}
