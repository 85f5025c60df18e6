/*
 * Switches the marks and the text of one level bubble, skipping parts that are unset. Complete and
 * ShowInProgress only turn a mark on, so a reused bubble needs ResetMarks first, and SetNumber to
 * bring back a number that Complete has emptied.
 */
#include "src/ui/UI_LevelElement.h"

#include <string>

ENGINE_REGISTER_TYPE(UI_LevelElement)

void UI_LevelElement::Complete(bool playParticle) {
    if (engine::SceneObject* done = completeObject.Get()) done->SetActive(true);
    if (playParticle)
        if (engine::ParticleSystem* particle = completeParticle.Get()) particle->Play();
    if (engine::ui::Text* text = levelText.Get()) text->SetText("");
}

void UI_LevelElement::ShowInProgress() {
    if (engine::SceneObject* current = inProgressObject.Get()) current->SetActive(true);
}

void UI_LevelElement::ResetMarks() {
    if (engine::SceneObject* done = completeObject.Get()) done->SetActive(false);
    if (engine::SceneObject* current = inProgressObject.Get()) current->SetActive(false);
}

void UI_LevelElement::SetNumber(int number) {
    if (engine::ui::Text* text = levelText.Get()) text->SetText(std::to_string(number));
}
