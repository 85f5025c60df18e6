#pragma once
// Loads a scene a while after it starts: by name (`useName`) or by build index, read when the wait is
// over, so a first-time player's scene chosen during the wait (UseFirstTimePlayerScene) is the one loaded.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class LoadNextSceneAfter : public engine::Component {
    ENGINE_TYPE(LoadNextSceneAfter, engine::Component)
public:
    // Real seconds before the load.
    float delay = 3;
    bool useName = true;
    int32_t sceneIndex = 1;
    std::string sceneName = "MainGame";
    int32_t ftueSceneIndex = 1;
    std::string ftueSceneName = "MainGame";

    // Starts the delayed load unless one runs.
    void GoNow();
    void UseFirstTimePlayerScene();
    bool IsLoadingScene() const { return isLoadingScene; }

    void Start() override { GoNow(); }
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine LoadAfterDelay();

    bool isLoadingScene = false;
};
