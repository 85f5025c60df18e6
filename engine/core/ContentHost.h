#pragma once
// How the frame reaches scenes and assets without the object model depending on the content layer: the
// content layer registers one factory (from a static initialiser), and every Engine makes its host with it.
#include <memory>
#include <string>

namespace engine {

class Engine;
class SceneManager;
class AssetDatabase;

class ContentHost {
public:
    using Factory = std::unique_ptr<ContentHost> (*)(Engine& engine, const std::string& assetsRoot);

    virtual ~ContentHost() = default;
    virtual SceneManager& Scenes() = 0;
    virtual AssetDatabase& Assets() = 0;
    // True while a batch of content is being built: waking its components is then left to the loader.
    virtual bool IsBuilding() const = 0;
    // Scene loads requested during the frame, run at its end.
    virtual void ProcessPending() = 0;

    static void Register(Factory factory);
    // Null when no content layer is linked.
    static Factory Registered();
};

}  // namespace engine
