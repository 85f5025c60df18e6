#pragma once
// In the boot scene: decides at start whether the consent question must be asked (optionally only in
// time zones near Europe), records the acceptance and lets the boot go on to the next scene. Headless
// and scripted runs answer through SetScriptedAnswer instead of a player.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"

class BootSceneLoader;
class UserConsentService;

class CheckForGDPR : public engine::Component {
    ENGINE_TYPE(CheckForGDPR, engine::Component)

public:
    // How a run without a player answers a pushed question: Ask leaves it to the screen.
    enum class ScriptedAnswer { Ask, Accept, Decline };
    static void SetScriptedAnswer(ScriptedAnswer answer);
    static ScriptedAnswer GetScriptedAnswer();

    engine::Ref<engine::ui::Button> consentButton;
    engine::Ref<BootSceneLoader> nextSceneAfter;
    engine::SceneEvent<> onPushGdpr;
    engine::SceneEvent<> onConsentToGdpr;
    bool checkRegionForGdpr = false;

    // UTC-1 up to UTC+3 (whole hours of the offset, truncated toward zero), read for one instant.
    static bool IsGdprTimeZone(int64_t localMinusUtcTicks);
    static bool IsGdprTimeZone();

    void ConsentToGDPR();
    // A scripted refusal: both answers stored as denied, and the boot goes on without consent.
    void DeclineGDPR();
    // Whether the question was put to the player in this scene.
    bool WasPushed() const { return pushed; }

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine CheckWhenCoreRuns();
    void Check();
    void GoOn();

    UserConsentService* service = nullptr;
    bool pushed = false;
};
