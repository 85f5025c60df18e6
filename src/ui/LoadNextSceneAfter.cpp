/*
 * Runs one routine that waits, picks the scene, starts a background load and polls it until done.
 * The loading flag spans the wait as well as the load, and is cleared only on failure.
 */
#include "src/ui/LoadNextSceneAfter.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(LoadNextSceneAfter)

void LoadNextSceneAfter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("delay", delay);
    r.Field("useName", useName);
    r.Field("sceneIndex", sceneIndex);
    r.Field("sceneName", sceneName);
    r.Field("ftueSceneIndex", ftueSceneIndex);
    r.Field("ftueSceneName", ftueSceneName);
    r.Method("GoNow", &LoadNextSceneAfter::GoNow);
    r.Method("UseFirstTimePlayerScene", &LoadNextSceneAfter::UseFirstTimePlayerScene);
}

void LoadNextSceneAfter::GoNow() {
    if (isLoadingScene) return;
    StartRoutine(LoadAfterDelay());
}

void LoadNextSceneAfter::UseFirstTimePlayerScene() {
    // Only the targets change; useName still decides whether the name or the index is used.
    sceneIndex = ftueSceneIndex;
    sceneName = ftueSceneName;
}

engine::Routine LoadNextSceneAfter::LoadAfterDelay() {
    isLoadingScene = true;
    // Unscaled time keeps the wait independent of the game's time scale: started at 10 with a
    // delay of 3, it ends on the first check at 13 or later.
    const double deadline = engine::Time::UnscaledElapsed() + double(delay);
    // A zero or negative delay goes straight to the load.
    if (delay > 0)
        co_await engine::WaitUntil([deadline] { return engine::Time::UnscaledElapsed() >= deadline; });
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    std::shared_ptr<engine::AsyncOperation> op;
    try {
        op = useName ? scenes.LoadSceneAsync(sceneName) : scenes.LoadSceneAsync(sceneIndex);
    } catch (const engine::ContentError& e) {
        DevLog::LogError(this, "UI", std::string("The next scene could not be loaded: ") + e.what());
        isLoadingScene = false;
        co_return;
    }
    while (!op->IsDone())
        co_await engine::NextFrame();
    // Clearing the flag lets GoNow try again; after a successful load it stays set, so further
    // calls do nothing.
    if (!op->Error().empty()) {
        DevLog::LogError(this, "UI", "The next scene could not be loaded: " + op->Error());
        isLoadingScene = false;
    }
}
