#pragma once
// The unlock step after a win. Minimal for now: whether it should open is a designer flag (the
// unlockables' progress answers once the screen is built), and it stays open until Close.
#include "engine/core/Component.h"

class UI_Unlockables : public engine::Component {
    ENGINE_TYPE(UI_Unlockables, engine::Component)
public:
    bool shouldOpen = false;

    bool ShouldOpen() const { return shouldOpen; }
    void Open() {
        active = true;
        ++timesOpened;
    }
    void Close() { active = false; }
    bool IsActive() const { return active; }
    int TimesOpened() const { return timesOpened; }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("shouldOpen", shouldOpen);
        r.Method("Close", &UI_Unlockables::Close);
    }

private:
    bool active = false;
    int timesOpened = 0;
};
