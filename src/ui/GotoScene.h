#pragma once
// Scene changes for buttons and scripts: at once, or in the background with the load's progress reported
// every frame. A second background load while one runs is ignored.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GotoScene : public engine::Component {
    ENGINE_TYPE(GotoScene, engine::Component)
public:
    void GotoDirect(std::string scene);
    void GotoAsync(const std::string& scene, std::function<void(float)> action);
    bool IsLoading() const { return isLoading; }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Method("GotoDirect", &GotoScene::GotoDirect);
    }

private:
    engine::Routine Load(std::string scene, std::function<void(float)> action);

    bool isLoading = false;
};
