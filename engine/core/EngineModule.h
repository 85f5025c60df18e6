#pragma once
// A system that takes part in the frame (physics, tweens, UI events, rendering). Modules register a factory
// once (ENGINE_REGISTER_MODULE in their .cpp) and every Engine creates one of each, so tests, the headless
// runner and the window all run the same frame.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
class Component;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Lower runs first within each phase.
    virtual int Priority() const { return 0; }

    virtual void OnInput(Engine&) {}
    // One physics step with the frame's scaled delta, then its contact calls.
    virtual void OnPhysics(Engine&, float /*scaledDelta*/) {}
    // After routines resumed, before LateUpdate (tweens).
    virtual void OnAfterRoutines(Engine&, float /*scaledDelta*/, float /*unscaledDelta*/) {}
    virtual void OnRender(Engine&) {}
    // Called before the object's components are told OnDestroy.
    virtual void OnObjectDestroyed(SceneObject&) {}
    virtual void OnComponentDestroyed(Component&) {}
    virtual void OnComponentEnabled(Component&, bool /*enabled*/) {}
};

class ModuleRegistry {
public:
    using Factory = std::function<std::unique_ptr<EngineModule>()>;
    static void Register(Factory f);
    static const std::vector<Factory>& All();
};

struct ModuleRegistrar {
    explicit ModuleRegistrar(ModuleRegistry::Factory f) { ModuleRegistry::Register(std::move(f)); }
};

}  // namespace engine

#define ENGINE_REGISTER_MODULE(Type)                            \
    static const ::engine::ModuleRegistrar engineModule_##Type( \
        [] { return std::unique_ptr<::engine::EngineModule>(new Type()); });
