/*
 * On a click, asks the rich text which link lies under the pointer and hands that link's id to the
 * platform as the URL.
 */
#include "src/uikit/OpenHyperlinks.h"

#include "engine/platform/Application.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(OpenHyperlinks)

void OpenHyperlinks::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("richText", richText);
    r.Field("m_Camera", m_Camera);
}

void OpenHyperlinks::OnPointerClick(engine::ui::PointerEventData& eventData) {
    const engine::ui::Text* text = richText.Get();
    if (!text) {
        DevLog::Log(this, "", "OpenHyperlinks has no rich text to search for links");
        return;
    }
    // The camera is only required to be set; the hit test below does not use it.
    if (!m_Camera) {
        DevLog::Log(this, "", "OpenHyperlinks has no camera to find the link under the pointer");
        return;
    }
    // UI canvases are drawn over the whole screen, so the pointer's screen position is the text's.
    const int index = text->FindIntersectingLink(eventData.position);
    // A negative index means that the click missed every link; otherwise it indexes the parsed
    // links of the same text.
    if (index < 0) return;
    const std::string& id = text->Parsed().links[static_cast<size_t>(index)].id;
    engine::Application::OpenURL(id);
    DevLog::Log(this, "", "Opening link: " + id);
}
