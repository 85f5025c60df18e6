#pragma once
// The message panel of the menus: a full-screen blocker that fades in behind a box that grows to its full
// height. A press on the blocker closes it. A new message finishes any running animation first, so two
// messages in a row never leave the box half open.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_ErrorPanel : public engine::Component {
    ENGINE_TYPE(UI_ErrorPanel, engine::Component)
public:
    // Prepares the panel closed: the box at height 0, the blocker transparent, the panel hidden; the
    // blocker's click closes it.
    void Init();
    void ShowMessage(const std::string& title, const std::string& msg);
    // The blocker's click.
    void Close();

    // Shown (from ShowMessage until the close animation has ended).
    bool IsOpen() const;
    // The blocker (the part a player presses to close the panel).
    engine::ui::Button* Blocker() const { return blocker.Get(); }
    std::string Title() const { return titleText ? titleText->GetText() : std::string(); }
    std::string Body() const { return bodyText ? bodyText->GetText() : std::string(); }
    // The box's height scale (0 closed, 1 open).
    float BoxScaleY() const;

    void Reflect(engine::Reflector& r) override;

private:
    void FinishAnimations();
    void SetBoxScaleY(float y);
    void SetBlockerAlpha(float a);

    float fadeDuration = 0.2f;
    float fadeAmount = 0.75f;
    float boxSizeDuration = 0.25f;
    float boxShowDelay = 0.1f;
    engine::Ref<engine::ui::RectTransform> panelRect;
    engine::Ref<engine::ui::Button> blocker;
    engine::Ref<engine::ui::Image> blockerImage;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> bodyText;

    bool initialised = false;
};
