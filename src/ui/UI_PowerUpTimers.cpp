/*
 * Keeps two lists, one of running timers and one of captions, and creates, places and removes the
 * scene objects that show them. RegisterNewTimer feeds both: it restarts or adds a timer, lays the
 * row out again and adds a caption. Update ages both lists and drops what has run out. A record is
 * kept even when its template produced no object, so the timing does not depend on the visuals.
 */
#include "src/ui/UI_PowerUpTimers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/player/PowerUpController.h"

ENGINE_REGISTER_TYPE(UI_PowerUpTimers)

engine::Ref<UI_PowerUpTimers> UI_PowerUpTimers::instance;

void UI_PowerUpTimers::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("padding", padding);
    r.Field("displayDuration", displayDuration);
    r.Field("textDisplayDuration", textDisplayDuration);
    r.Field("textPadding", textPadding);
    r.Field("maxText", maxText);
    r.Field("holder", holder);
    r.Field("iconTemplate", iconTemplate);
    r.Field("powerUpNameTextTemplate", powerUpNameTextTemplate);
    r.Field("powerUpTextHolder", powerUpTextHolder);
}

void UI_PowerUpTimers::Start() {
    powerUpTexts.clear();
    powerUpTexts.reserve(size_t(std::max(maxText, 1)));
}

// A linear search; the pointer leads into the list and is valid only until a timer is added or
// removed.
const PowerUpTimerData* UI_PowerUpTimers::FindTimer(PowerUpType type) const {
    for (const PowerUpTimerData& record : icons)
        if (record.powerUpId == type) return &record;
    return nullptr;
}

std::vector<std::string> UI_PowerUpTimers::Captions() const {
    std::vector<std::string> names;
    for (const PowerUpTextDisplayData& caption : powerUpTexts)
        names.push_back(caption.text);
    return names;
}

// The times in data must be on the Time::Elapsed clock, since Update compares them with it.
void UI_PowerUpTimers::RegisterNewTimer(PowerUpTimerData data) {
    auto known = std::find_if(icons.begin(), icons.end(), [&](const PowerUpTimerData& record) {
        return record.powerUpId == data.powerUpId;
    });
    if (known != icons.end()) {
        // Only the times change; the record keeps its place in the row and its icon, whose fill
        // starts again from full.
        known->startTime = data.startTime;
        known->endTime = data.endTime;
        if (UI_PowerUpTimeIcon* icon = known->timerIcon.Get()) icon->DoBounce(displayDuration);
    } else {
        if (UI_PowerUpTimeIcon* icon = iconTemplate.Instantiate(&IconHolder().GetTransform())) {
            icon->GetGameObject().SetActive(true);  // a template kept in the scene is inactive
            icon->DoBounce(displayDuration);
            data.timerIcon = icon;
            const PowerUpController* powerUps = PowerUpController::instance.Get();
            if (engine::ui::Image* image = icon->icon.Get(); image && powerUps)
                image->sprite = powerUps->GetPowerUpSprite(data.powerUpId);
        }
        // Added after the icon is stored in data, because the list holds a copy.
        icons.push_back(data);
    }
    RearrangeIcons();
    ShowText(data.displayName);
}

void UI_PowerUpTimers::RearrangeIcons() {
    // The first icon that has a rectangle sets the width for the whole row, so icons are expected
    // to be equally wide.
    float width = 0;
    for (PowerUpTimerData& record : icons) {
        if (UI_PowerUpTimeIcon* icon = record.timerIcon.Get())
            if (engine::ui::RectTransform* rect = icon->Rect()) {
                width = rect->Size().x;
                break;
            }
    }
    const float step = width + padding;
    // The middle of the row as an index. With 3 icons it is 1, so a step of 100 gives -100, 0 and
    // 100; with 2 it is 0.5, giving -50 and 50.
    const float centre = (float(icons.size()) - 1) / 2;
    for (size_t k = 0; k < icons.size(); ++k) {
        UI_PowerUpTimeIcon* icon = icons[k].timerIcon.Get();
        engine::ui::RectTransform* rect = icon ? icon->Rect() : nullptr;
        if (rect) rect->SetAnchoredPosition({(float(k) - centre) * step, 0});
    }
}

// Makes room before adding, so the list does not grow beyond the limit. The oldest caption is at
// the front and goes first.
void UI_PowerUpTimers::ShowText(const std::string& name) {
    PowerUpTextDisplayData record;
    record.duration = textDisplayDuration;
    record.text = name;
    if (UI_PowerUpTextFeedback* caption = powerUpNameTextTemplate.Instantiate(&TextHolder().GetTransform())) {
        caption->GetGameObject().SetActive(true);
        caption->ShowPowerUp(name);
        record.textFeedback = caption;
    }
    // At least one caption shows, whatever the designer's limit.
    while (!powerUpTexts.empty() && int(powerUpTexts.size()) >= std::max(maxText, 1))
        RemoveText(0);
    powerUpTexts.push_back(record);
    // The newest keeps its place; each older one steps down by textPadding.
    for (size_t m = 1; m < powerUpTexts.size(); ++m) {
        // m counts back from the newest: with three captions and a textPadding of 60, the one
        // before it is set to -60 and the oldest to -120.
        UI_PowerUpTextFeedback* older = powerUpTexts[powerUpTexts.size() - 1 - m].textFeedback.Get();
        engine::ui::RectTransform* rect = older ? older->Rect() : nullptr;
        if (!rect) continue;
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -textPadding * float(m)});
    }
}

// The index must be valid. The caption's object is removed first, while the record that refers to
// it still exists.
void UI_PowerUpTimers::RemoveText(size_t index) {
    if (UI_PowerUpTextFeedback* caption = powerUpTexts[index].textFeedback.Get()) caption->Remove();
    powerUpTexts.erase(powerUpTexts.begin() + std::ptrdiff_t(index));
}

void UI_PowerUpTimers::Update() {
    const float now = float(engine::Time::Elapsed());
    bool removed = false;
    // Runs backwards, so that erasing an entry does not shift those still to be visited.
    for (size_t k = icons.size(); k-- > 0;) {
        PowerUpTimerData& record = icons[k];
        UI_PowerUpTimeIcon* icon = record.timerIcon.Get();
        if (now > record.endTime) {
            if (icon) engine::Destroy(&icon->GetGameObject());
            icons.erase(icons.begin() + std::ptrdiff_t(k));
            removed = true;
        } else if (icon) {
            // The ends are swapped so that the fraction falls: from 10 to 20, a time of 17.5 gives
            // 0.25.
            icon->UpdateProgress(engine::Mathf::InverseLerp(record.endTime, record.startTime, now));
        }
    }
    // One layout after the loop closes all the gaps, even if several timers ended together.
    if (removed) RearrangeIcons();
    for (size_t k = powerUpTexts.size(); k-- > 0;) {
        // Tested before the subtraction, so a caption that reaches 0 is removed in the next
        // update.
        if (powerUpTexts[k].duration <= 0)
            RemoveText(k);
        else
            powerUpTexts[k].duration -= engine::Time::DeltaTime();
    }
}

// Only switches the holders off; timers and captions stay in their lists. If both holders are the
// same object, the second call changes nothing more.
void UI_PowerUpTimers::Hide() {
    shown = false;
    IconHolder().SetActive(false);
    TextHolder().SetActive(false);
}
