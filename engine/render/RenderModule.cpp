/*
 * Rebuilds the frame's list, scenes first and UI second, and passes it to the sink.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/SceneRenderList.h"

namespace engine {

ENGINE_REGISTER_MODULE(RenderModule)

void RenderModule::OnRender(Engine&) {
    if (!sink) return;
    CollectRenderList(list);
    list.ui.clear();
    if (uiSource) uiSource(list.ui);
    sink(list);
}

}  // namespace engine
