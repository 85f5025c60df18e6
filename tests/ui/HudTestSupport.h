#pragma once
// Small builders for HUD tests: labels (a text with its setter) and the frame harness with an in-memory
// preference store, so nothing a test does reaches the disk.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/uikit/SetTextUI.h"
#include "tests/support/FrameHarness.h"

namespace hudtest {

struct Label {
    engine::ui::Text* text = nullptr;
    SetTextUI* setter = nullptr;
    const std::string& Shown() const { return text->GetText(); }
};

inline Label MakeLabel(engine::SceneObject& o) {
    Label l;
    l.text = o.AddComponent<engine::ui::Text>();
    l.setter = o.AddComponent<SetTextUI>();
    l.setter->textUI = l.text;
    return l;
}

class HudScene {
public:
    HudScene() : preferences("") { engine::PlayerPreferences::SetShared(&preferences); }
    ~HudScene() { engine::PlayerPreferences::SetShared(nullptr); }

    // An inactive UI object of the given size, kept in the scene as a template.
    engine::SceneObject* TemplateObject(const std::string& name, engine::Vector2 size) {
        engine::SceneObject* o = h.Create(name);
        o->SetActive(false);
        engine::ui::RectTransform::Ensure(*o).SetSizeDelta(size);
        return o;
    }

    engine::PlayerPreferences preferences;
    engine::testing::FrameHarness h;
};

}  // namespace hudtest
