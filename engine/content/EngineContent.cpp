// The content layer's side of the engine: each Engine reaches its asset database and scene manager through
// this host, registered once at start-up.
#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneManager.h"
#include "engine/core/ContentHost.h"

namespace engine {
namespace {

class EngineContent final : public ContentHost {
public:
    EngineContent(Engine& engine, const std::string& assetsRoot)
        : assets(std::make_unique<AssetDatabase>(assetsRoot)),
          scenes(std::make_unique<SceneManager>(engine)) {}
    ~EngineContent() override {
        // Scenes before assets, as they were made the other way round.
        scenes.reset();
        assets.reset();
    }

    SceneManager& Scenes() override { return *scenes; }
    AssetDatabase& Assets() override { return *assets; }
    bool IsBuilding() const override { return scenes->IsBuilding(); }
    void ProcessPending() override { scenes->ProcessPending(); }

private:
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<SceneManager> scenes;
};

std::unique_ptr<ContentHost> MakeContent(Engine& engine, const std::string& assetsRoot) {
    return std::make_unique<EngineContent>(engine, assetsRoot);
}

const bool registered = (ContentHost::Register(&MakeContent), true);

}  // namespace
}  // namespace engine
