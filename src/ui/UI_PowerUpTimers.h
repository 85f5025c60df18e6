#pragma once
// The HUD's power-up panel: one timer icon per running power-up kind, in a row centred on the holder, and
// a short typed caption with the power-up's name for every pick-up, the newest on top of a column of at
// most `maxText`. A kind collected again while it runs keeps its icon (which restarts and bounces) and adds
// a caption. Icons go when their power-up ends, captions after `textDisplayDuration`.
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/ui/PowerUpTimerData.h"
#include "src/ui/UI_PowerUpTextFeedback.h"
#include "src/ui/UI_PowerUpTimeIcon.h"

// One caption on show: its component and the seconds it has left.
struct PowerUpTextDisplayData {
    engine::Ref<UI_PowerUpTextFeedback> textFeedback;
    float duration = 0;
    // The name it shows, kept for when it has no template to draw it.
    std::string text;
};

class UI_PowerUpTimers : public engine::Component {
    ENGINE_TYPE(UI_PowerUpTimers, engine::Component)
public:
    static engine::Ref<UI_PowerUpTimers> instance;

    float padding = 20;
    // How long a bounced icon stays large (s).
    float displayDuration = 0.5f;
    // How long a caption stays (s).
    float textDisplayDuration = 2;
    // Vertical step between captions.
    float textPadding = 60;
    int maxText = 3;
    // The icons' row; this object when unset. Hidden with the panel.
    engine::Ref<engine::SceneObject> holder;
    engine::TemplateRef<UI_PowerUpTimeIcon> iconTemplate;
    engine::TemplateRef<UI_PowerUpTextFeedback> powerUpNameTextTemplate;
    // The captions' column; the icons' row when unset. Hidden with the panel.
    engine::Ref<engine::SceneObject> powerUpTextHolder;

    void RegisterNewTimer(PowerUpTimerData data);
    // The whole panel goes (the ship's death, the end sequence).
    void Hide();
    bool IsShown() const { return shown; }

    // The running timers, in the order they were first collected.
    const std::vector<PowerUpTimerData>& Timers() const { return icons; }
    const PowerUpTimerData* FindTimer(PowerUpType type) const;
    const std::vector<PowerUpTextDisplayData>& TextRecords() const { return powerUpTexts; }
    // The names of the captions on show, oldest first.
    std::vector<std::string> Captions() const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;

private:
    engine::SceneObject& IconHolder() { return holder.Get() ? *holder.Get() : GetGameObject(); }
    engine::SceneObject& TextHolder() {
        return powerUpTextHolder.Get() ? *powerUpTextHolder.Get() : IconHolder();
    }
    void RearrangeIcons();
    void ShowText(const std::string& name);
    void RemoveText(size_t index);

    // `iconTable` of the design is a lookup over this list: a panel holds at most one record per kind.
    std::vector<PowerUpTimerData> icons;
    std::vector<PowerUpTextDisplayData> powerUpTexts;
    bool shown = true;
};
