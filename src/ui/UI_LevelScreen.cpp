/*
 * Redraws the whole world view on each UpdateElements call: background, world number, then the
 * bubbles. The regular bubbles are hidden first and the needed ones shown again with fresh marks,
 * so worlds of different sizes can share one set. The level just won is left unmarked and handed
 * to CompleteLater.
 */
#include "src/ui/UI_LevelScreen.h"

#include <string>

#include "engine/platform/Random.h"
#include "src/core/DevLog.h"
#include "src/game/progression/LevelProgression.h"
#include "src/ui/UI_LevelElement.h"

ENGINE_REGISTER_TYPE(UI_LevelScreen)

void UI_LevelScreen::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("worldText", worldText);
    r.Field("elements", elements);
    r.Field("lastLevel", lastLevel);
    r.Field("solarBackground", solarBackground);
    r.Field("progression", progression);
    r.Field("animationDelay", animationDelay);
}

LevelProgression* UI_LevelScreen::Progression() const {
    if (LevelProgression* p = progression.Get()) return p;
    return LevelProgression::Instance();
}

void UI_LevelScreen::UpdateElements() {
    LevelProgression* levels = Progression();
    if (!levels) {
        DevLog::LogError(this, "UI", "The level screen has no level progression to show");
        return;
    }
    const int32_t worldId = levels->WorldId();
    if (engine::ui::Image* background = solarBackground.Get()) {
        if (levels->IsAuthoredWorld()) {
            background->color = levels->worlds[size_t(worldId)].solarSystemColor;
        } else {
            // The same seed every visit, so a generated world keeps its colour.
            engine::Random::InitState(uint32_t(worldId));
            background->color = levels->randomColor.Evaluate(engine::Random::Range(0.0f, 1.0f));
        }
    }
    // World ids count from 0, the number on screen from 1.
    if (SetTextCore* text = worldText.Get()) text->SetText(worldId + 1);

    const int32_t levelId = levels->LevelId();
    const int32_t worldSize = levels->WorldSize();
    // When BeatWorld holds, -1 matches no index, so no bubble plays the completion.
    const int32_t justWon = levels->BeatWorld() ? -1 : levels->LastBeatLevel();

    for (const auto& ref : elements)
        if (UI_LevelElement* element = ref.Get()) element->GetGameObject().SetActive(false);

    bool shortfallLogged = false;
    for (int32_t i = 0; i < worldSize; ++i) {
        const bool last = i == worldSize - 1;
        UI_LevelElement* element = nullptr;
        // The last level takes lastLevel whatever the world's size: a world of 5 uses elements 0
        // to 3 and then lastLevel.
        if (last)
            element = lastLevel.Get();
        else if (size_t(i) < elements.size())
            element = elements[size_t(i)].Get();
        // An unset bubble counts as missing too. The error is logged once per call, and the loop
        // goes on so that the last level can still get its bubble.
        if (!element) {
            if (!shortfallLogged) {
                shortfallLogged = true;
                DevLog::LogError(this, "UI",
                                 "The level screen has too few level elements for a world of " +
                                     std::to_string(worldSize) + " levels");
            }
            continue;
        }
        element->GetGameObject().SetActive(true);
        element->ResetMarks();
        element->SetNumber(levels->LevelNumber(i));
        // Tested first, because a won level below levelId would otherwise be marked at once and
        // without its particle. With levelId 3 and justWon 2, bubbles 0 and 1 are done, 2 waits
        // for its animation, 3 is in progress and later ones stay plain.
        if (i == justWon)
            StartRoutine(CompleteLater(engine::Ref<UI_LevelElement>(element)));
        else if (i < levelId)
            element->Complete(false);
        else if (i == levelId)
            element->ShowInProgress();
    }
}

engine::Routine UI_LevelScreen::CompleteLater(engine::Ref<UI_LevelElement> element) {
    co_await engine::WaitForSeconds(animationDelay);
    // The bubble may have been destroyed during the wait.
    if (UI_LevelElement* e = element.Get()) e->Complete(true);
}
