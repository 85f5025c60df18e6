/*
 * Shows a countdown: Open sets the time and turns the object on, Update writes the time left and
 * takes the frame's time off, and at zero the object is turned off.
 */
#include "src/ui/UI_Countdown.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/core/DevLog.h"
#include "src/ui/WaveIndicatorUI.h"
#include "src/uikit/SetTextCore.h"
#include "src/util/Format.h"

ENGINE_REGISTER_TYPE(UI_Countdown)

void UI_Countdown::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
    r.Field("format", format);
}

void UI_Countdown::Open(float seconds) {
    // Only switched off here; the end of the countdown does not bring it back.
    if (WaveIndicatorUI* waves = WaveIndicatorUI::instance.Get()) waves->GetGameObject().SetActive(false);
    duration = seconds;
    SetShown(true);
}

void UI_Countdown::SetShown(bool value) {
    shown = value;
    GetGameObject().SetActive(value);
}

void UI_Countdown::Update() {
    if (!shown) return;
    if (SetTextCore* label = text.Get()) {
        std::string written;
        try {
            written = FormatNumber(duration, format);
        } catch (const FormatError& e) {
            // A designer's bad format shows the plain number rather than nothing.
            DevLog::Log(this, engine::LogType::Error, SetTextCore::CATEGORY,
                        std::string("countdown format: ") + e.what());
            written = ToInvariantString(duration);
        }
        label->SetTextNoFormat(written);
    }
    // Taken off after the writing, so the first frame shows the full time: Open(3) starts at 3.
    duration -= engine::Time::DeltaTime();
    if (duration <= 0) SetShown(false);
}
