/*
 * Loads scenes directly or through a routine that polls the load once a frame; both paths log
 * content errors instead of passing them on.
 */
#include "src/ui/GotoScene.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(GotoScene)

void GotoScene::GotoDirect(std::string scene) {
    try {
        engine::Engine::Current().Scenes().LoadScene(scene);
    } catch (const engine::ContentError& e) {
        DevLog::LogError(this, "UI", std::string("The scene could not be loaded: ") + e.what());
    }
}

void GotoScene::GotoAsync(const std::string& scene, std::function<void(float)> action) {
    if (isLoading) return;
    // Set before the routine starts, so a second call is refused from here on.
    isLoading = true;
    StartRoutine(Load(scene, std::move(action)));
}

// Takes its arguments by value because the routine outlives the call that started it.
engine::Routine GotoScene::Load(std::string scene, std::function<void(float)> action) {
    std::shared_ptr<engine::AsyncOperation> op;
    try {
        op = engine::Engine::Current().Scenes().LoadSceneAsync(scene);
    } catch (const engine::ContentError& e) {
        DevLog::LogError(this, "UI", std::string("The scene could not be loaded: ") + e.what());
        // Without this, a failed start would block every later GotoAsync.
        isLoading = false;
        co_return;
    }
    while (!op->IsDone()) {
        if (action) action(op->Progress());
        co_await engine::NextFrame();
    }
    // An error met during the background load is reported here, not thrown.
    if (!op->Error().empty()) DevLog::LogError(this, "UI", "The scene could not be loaded: " + op->Error());
    isLoading = false;
}
