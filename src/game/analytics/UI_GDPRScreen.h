#pragma once
// The consent screen: its accept button is shown and enabled only while the agreement toggle is on;
// accepting raises OnConsented (the screen records no answer itself). The policy link opens through the
// hyperlink component, which opens web and mail links only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "src/uikit/OpenHyperlinks.h"

class UI_GDPRScreen : public engine::Component {
    ENGINE_TYPE(UI_GDPRScreen, engine::Component)

public:
    engine::Ref<engine::Camera> camera;
    engine::SceneEvent<> onStart;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Button> accept;
    engine::Ref<OpenHyperlinks> hyperlink;
    engine::SceneEvent<> OnConsented;

    // Activates the screen's object (wired to the consent check's question).
    void Show();
    void Close();

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ApplyToggle(bool on);
};
