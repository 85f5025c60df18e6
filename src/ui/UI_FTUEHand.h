#pragma once
// The first level's hand that invites the player to touch the screen. It shows after its initial delay;
// a short while after the first touch it goes and releases the spawner's opening ghost wave.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class UI_FTUEHand : public engine::Component {
    ENGINE_TYPE(UI_FTUEHand, engine::Component)
public:
    static engine::Ref<UI_FTUEHand> instance;

    bool GotInput() const { return gotInput; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    static bool PrimaryPointerHeld();
    engine::Routine ShowAfterDelay(engine::Ref<engine::SceneObject> hand);

    float initialDelay = 0;
    float offDelayAfterInput = 0.5f;
    bool gotInput = false;
    float deathDelay = 0;
};
