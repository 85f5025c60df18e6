#pragma once
// The end screen of a match. Minimal for now: it records the form it was opened in and stays open until
// Continue is called (the continue button, once the screen is built); the match flow waits on IsActive.
#include "engine/core/Component.h"

class UI_EndScreen : public engine::Component {
    ENGINE_TYPE(UI_EndScreen, engine::Component)
public:
    void Open(bool isWin) {
        active = true;
        wasWin = isWin;
        ++timesOpened;
    }
    // The continue button: the screen closes and the flow goes on.
    void Continue() { active = false; }

    bool IsActive() const { return active; }
    bool WasWin() const { return wasWin; }
    int TimesOpened() const { return timesOpened; }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Method("Continue", &UI_EndScreen::Continue);
    }

private:
    bool active = false;
    bool wasWin = false;
    int timesOpened = 0;
};
