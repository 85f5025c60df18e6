/*
 * Uses the object's own name as the only store for the text: SetText renames the object, and
 * UpdateText copies the name to the label.
 */
#include "src/uikit/NameAsLabel.h"

#include "engine/core/SceneObject.h"

ENGINE_REGISTER_TYPE(NameAsLabel)

void NameAsLabel::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("label", label);
    r.Field("useCase", useCase);
    r.Field("update", update);
    r.Method("UpdateText", &NameAsLabel::UpdateText);
}

std::string NameAsLabel::text() const {
    return GetGameObject().GetName();
}

void NameAsLabel::SetText(const std::string& value) {
    GetGameObject().SetName(StringCaseUtility::ConvertCase(value, useCase));
    UpdateText();
}

void NameAsLabel::UpdateText() {
    // The label found is kept, so later calls skip the search.
    if (!label) label = engine::Ref<SetTextCore>(GetGameObject().GetComponentInChildren<SetTextCore>());
    if (SetTextCore* l = label.Get()) l->SetText(GetGameObject().GetName());
}

void NameAsLabel::SetCase(StringCaseUtility::StringCases textCase) {
    useCase = textCase;
    // Converts the current name, which may already have been converted; the original casing is not
    // kept.
    SetText(GetGameObject().GetName());
}

void NameAsLabel::Start() {
    SetText(GetGameObject().GetName());
}

void NameAsLabel::Update() {
    UpdateText();
    // Switching the component off stops further updates, so a later rename shows only through an
    // explicit call.
    if (update == UpdateType::Once) SetEnabled(false);
}
