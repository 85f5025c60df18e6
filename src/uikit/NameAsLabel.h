#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/uikit/SetTextCore.h"
#include "src/util/StringCaseUtility.h"

// Shows its object's name through a text setter. Before its first frame the object is renamed to its name
// in `useCase`; with `Once` the name is shown once, with `Always` every frame (it follows renames).
class NameAsLabel : public engine::Component {
    ENGINE_TYPE(NameAsLabel, engine::Component)

public:
    enum class UpdateType : int32_t { Once = 0, Always = 1 };

    // Found on the object or its children when unset.
    engine::Ref<SetTextCore> label;
    StringCaseUtility::StringCases useCase = StringCaseUtility::StringCases::Title;
    UpdateType update = UpdateType::Once;

    std::string text() const;
    // Renames the object to the value in useCase and shows it.
    void SetText(const std::string& value);
    // Nothing without a label.
    void UpdateText();
    void SetCase(StringCaseUtility::StringCases textCase);

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
