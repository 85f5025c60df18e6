#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"

// Opens the link under the pointer when a rich text with links is clicked (press and release alone do
// nothing). The platform opens it; only web and mail links are ever opened.
class OpenHyperlinks : public engine::ui::UIBehaviour, public engine::ui::IPointerClickHandler {
    ENGINE_TYPE(OpenHyperlinks, engine::ui::UIBehaviour)

public:
    engine::Ref<engine::ui::Text> richText;
    // The camera that shows the text; set by the screen that owns it.
    engine::Ref<engine::Camera> m_Camera;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Reflect(engine::Reflector& r) override;
};
