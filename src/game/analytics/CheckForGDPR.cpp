/*
 * Holds the boot in its scene until the core is up, then settles the consent question. Check
 * either goes on at once (no service, or an acceptance already stored), accepts by itself when the
 * region check is on and the clock is outside the zone, or raises onPushGdpr and waits for an
 * answer. That answer comes from the button or from the process-wide scripted value. Whichever
 * branch is taken, the next scene is loaded through GoOn.
 */
#include "src/game/analytics/CheckForGDPR.h"

#include <atomic>

#include "engine/platform/Clock.h"
#include "engine/platform/TimeSpan.h"
#include "src/analytics/UserConsentService.h"
#include "src/core/BootSceneLoader.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(CheckForGDPR)

namespace {
std::atomic<CheckForGDPR::ScriptedAnswer> scripted{CheckForGDPR::ScriptedAnswer::Ask};
}

void CheckForGDPR::SetScriptedAnswer(ScriptedAnswer answer) {
    scripted = answer;
}

CheckForGDPR::ScriptedAnswer CheckForGDPR::GetScriptedAnswer() {
    return scripted;
}

bool CheckForGDPR::IsGdprTimeZone(int64_t offsetTicks) {
    // An offset of -1:30 truncates to -1 and +3:30 to 3, so both count as inside; +4:00 gives 4
    // and is outside.
    const int64_t hours = offsetTicks / engine::TimeSpan::TicksPerHour;  // truncates toward zero
    return hours >= -1 && hours < 4;
}

bool CheckForGDPR::IsGdprTimeZone() {
    return IsGdprTimeZone(engine::Clock::LocalUtcOffsetTicks());
}

void CheckForGDPR::Start() {
    if (engine::ui::Button* button = consentButton.Get())
        button->onClick.AddListener(this, [this] { ConsentToGDPR(); });
    StartRoutine(CheckWhenCoreRuns());
}

engine::Routine CheckForGDPR::CheckWhenCoreRuns() {
    // Check looks its service up through Core, so it must not run before the instance exists and
    // reports itself initialized.
    co_await engine::WaitUntil([] {
        Core* core = Core::Instance();
        return core && core->IsInitialized();
    });
    Check();
}

void CheckForGDPR::Check() {
    service = Core::GetService<UserConsentService>();
    if (!service) {
        // Without the service nobody can record an answer; the boot goes on and nothing is collected.
        GoOn();
        return;
    }
    if (checkRegionForGdpr && !IsGdprTimeZone()) {
        ConsentToGDPR();
        return;
    }
    if (service->GdprAccepted() == ConsentStatus::Accepted) {
        // The answer is already stored, so only the event is repeated for this run's listeners;
        // nothing is written again.
        onConsentToGdpr.Invoke();
        GoOn();
        return;
    }
    // Set before the event, so a listener that asks WasPushed already gets true.
    pushed = true;
    onPushGdpr.Invoke();
    switch (GetScriptedAnswer()) {
        case ScriptedAnswer::Accept:
            ConsentToGDPR();
            break;
        case ScriptedAnswer::Decline:
            DeclineGDPR();
            break;
        // The boot stays in this scene until ConsentToGDPR is called, for example by the button.
        case ScriptedAnswer::Ask:
            break;
    }
}

void CheckForGDPR::ConsentToGDPR() {
    // The button is bound in Start, before Check has fetched the service, so an early press has to
    // look it up here.
    if (!service) service = Core::GetService<UserConsentService>();
    if (service) {
        service->SetConsentStatus(ConsentTypes::AgeRestricted, true);
        service->SetConsentStatus(ConsentTypes::GDPR, true);
    }
    onConsentToGdpr.Invoke();
    GoOn();
}

void CheckForGDPR::DeclineGDPR() {
    if (service) {
        service->SetConsentStatus(ConsentTypes::AgeRestricted, false);
        service->SetConsentStatus(ConsentTypes::GDPR, false);
    }
    // onConsentToGdpr is not raised on a refusal; only the scene change follows.
    GoOn();
}

void CheckForGDPR::GoOn() {
    if (BootSceneLoader* loader = nextSceneAfter.Get()) loader->Load();
}

void CheckForGDPR::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("consentButton", consentButton);
    r.Field("nextSceneAfter", nextSceneAfter);
    r.Field("onPushGdpr", onPushGdpr);
    r.Field("onConsentToGdpr", onConsentToGdpr);
    r.Field("checkRegionForGdpr", checkRegionForGdpr);
    r.Method("ConsentToGDPR", &CheckForGDPR::ConsentToGDPR);
}
