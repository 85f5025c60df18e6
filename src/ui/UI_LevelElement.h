#pragma once
// One level bubble of the level screen: its number, and a mark for a completed level or for the level in
// progress.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"

class UI_LevelElement : public engine::Component {
    ENGINE_TYPE(UI_LevelElement, engine::Component)
public:
    engine::Ref<engine::SceneObject> completeObject;
    engine::Ref<engine::ParticleSystem> completeParticle;
    engine::Ref<engine::SceneObject> inProgressObject;
    engine::Ref<engine::ui::Text> levelText;

    // Shows the completed mark (playing its particle when asked) and empties the number.
    void Complete(bool playParticle);
    void ShowInProgress();
    // Back to a plain bubble: neither mark shown.
    void ResetMarks();
    void SetNumber(int number);

    bool IsComplete() const { return completeObject && completeObject->ActiveSelf(); }
    bool IsInProgress() const { return inProgressObject && inProgressObject->ActiveSelf(); }
    std::string Number() const { return levelText ? levelText->GetText() : std::string(); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("completeObject", completeObject);
        r.Field("completeParticle", completeParticle);
        r.Field("inProgressObject", inProgressObject);
        r.Field("levelText", levelText);
    }
};
