#pragma once
// One kind of power-up as the designer lists it: the item that drops, how long its effect lasts, its HUD
// icon, the unlockable it waits for and the name shown when it is collected.
#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/Reflect.h"
#include "src/game/player/PowerUp.h"
#include "src/game/player/PowerUpType.h"

struct PowerUpData {
    // Never part of the common drop list (a skin's own kind).
    bool isUnique = false;
    PowerUpType powerUpType = PowerUpType::MultiShot;
    float duration = 0;
    engine::TemplateRef<PowerUp> itemTemplate;
    // Atlas name of the HUD icon.
    std::string powerUpSprite;
    // Internal name of the unlockable that must be unlocked first; empty for none.
    std::string unlockable;
    std::string powerUpDisplayName;

    void Reflect(engine::Reflector& r) {
        r.Field("isUnique", isUnique);
        r.Field("powerUpType", powerUpType);
        r.Field("duration", duration);
        r.Field("template", itemTemplate);
        r.Field("powerUpSprite", powerUpSprite);
        r.Field("unlockable", unlockable);
        r.Field("powerUpDisplayName", powerUpDisplayName);
    }
};
