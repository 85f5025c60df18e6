/*
 * Waits for Core's initialisation event and then loads the configured scene. Load only adds the
 * listener; LoadNext does the loading.
 */
#include "src/core/BootSceneLoader.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(BootSceneLoader)

void BootSceneLoader::Start() {
    if (autoLoad) Load();
}

void BootSceneLoader::Load() {
    if (listener || loading) return;
    // Inside a frame, so the load happens at the frame's end, never while a scene is being built.
    listener = Core::OnInitialized.Add(this, [this] { LoadNext(); });
}

void BootSceneLoader::OnDestroy() {
    // The listener captures this component, so a pending one must not outlive it.
    if (listener) Core::OnInitialized.Remove(listener);
}

void BootSceneLoader::LoadNext() {
    listener = 0;
    if (loading) return;
    // Never cleared, so a loader makes one attempt, even if the index is rejected below.
    loading = true;
    auto& scenes = engine::Engine::Current().Scenes();
    if (buildIndex < 0 || buildIndex >= scenes.SceneCountInBuildSettings()) {
        DevLog::Log(this, engine::LogType::Error, Core::CATEGORY,
                    "BootSceneLoader: no scene at build index {0}", {buildIndex});
        return;
    }
    scenes.LoadScene(buildIndex);
}
