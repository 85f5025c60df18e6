/*
 * Shows a hint until the player first presses, then removes it and calls the spawner's
 * TriggerWaveEnd. Start can hide the object for initialDelay and leave a routine on another
 * component to show it again. Update has two phases split by gotInput: it waits for a held
 * pointer, then runs deathDelay down.
 */
#include "src/ui/UI_FTUEHand.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/UiInput.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/frame/GameController.h"

ENGINE_REGISTER_TYPE(UI_FTUEHand)

engine::Ref<UI_FTUEHand> UI_FTUEHand::instance;

void UI_FTUEHand::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("initialDelay", initialDelay);
    r.Field("offDelayAfterInput", offDelayAfterInput);
}

void UI_FTUEHand::Awake() {
    instance = this;
}

void UI_FTUEHand::OnDestroy() {
    // Cleared only while it still names this hand, so a hand destroyed late does not wipe out the
    // entry of a newer one.
    if (instance.Get() == this) instance = nullptr;
}

void UI_FTUEHand::Start() {
    if (initialDelay <= 0) return;
    // The wait runs on the game controller: a hidden hand runs no routines of its own.
    engine::Component* host = BaseGameController::gameController.Get();
    if (!host) host = engine::Engine::Current().FindObjectOfType<Spawner>();
    if (!host) return;  // nothing would bring the hand back: it stays shown
    // The hand may be gone when the wait ends, so the routine gets a Ref and tests it before
    // showing the object.
    engine::Ref<engine::SceneObject> hand(&GetGameObject());
    hand->SetActive(false);
    host->StartRoutine(ShowAfterDelay(hand));
}

engine::Routine UI_FTUEHand::ShowAfterDelay(engine::Ref<engine::SceneObject> hand) {
    co_await engine::WaitForSeconds(initialDelay);
    if (engine::SceneObject* o = hand.Get()) o->SetActive(true);
}

bool UI_FTUEHand::PrimaryPointerHeld() {
    const engine::InputState& in = engine::ui::UiInput::State();
    if (in.GetMouseButton(0)) return true;
    // A touch in its ended or cancelled phase can still be in the list, but it no longer counts as
    // held.
    for (const engine::Pointer& p : in.Pointers())
        if (p.phase != engine::PointerPhase::Ended && p.phase != engine::PointerPhase::Canceled) return true;
    return false;
}

void UI_FTUEHand::Update() {
    if (!gotInput) {
        if (PrimaryPointerHeld()) {
            gotInput = true;
            // The countdown begins on the next frame, and letting go does not stop it.
            deathDelay = offDelayAfterInput;
        }
        return;
    }
    deathDelay -= engine::Time::DeltaTime();
    if (deathDelay > 0) return;
    if (Spawner* spawner = Spawner::i.Get()) spawner->TriggerWaveEnd();
    // A destroyed object updates no more, so the wave is released once.
    engine::Destroy(&GetGameObject());
}
