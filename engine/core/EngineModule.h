#pragma once
// A system that takes part in the frame (physics, tweens, UI events, rendering). Modules register a factory
// once (ENGINE_REGISTER_MODULE in their .cpp) and every Engine creates one of each, so tests, the headless
// runner and the window all run the same frame.
#include <cstdint>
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
    // These three come by the hundred in a busy frame: a module that keeps the empty one here is left out of
    // later calls of that kind (the empty one marks it so; an override must not call it).
    virtual void OnObjectDestroyed(SceneObject&) { listening &= ~LISTENS_OBJECT_DESTROYED; }
    virtual void OnComponentDestroyed(Component&) { listening &= ~LISTENS_COMPONENT_DESTROYED; }
    virtual void OnComponentEnabled(Component&, bool /*enabled*/) { listening &= ~LISTENS_COMPONENT_ENABLED; }

private:
    friend class Engine;
    enum : uint8_t {
        LISTENS_OBJECT_DESTROYED = 1,
        LISTENS_COMPONENT_DESTROYED = 2,
        LISTENS_COMPONENT_ENABLED = 4,
    };
    uint8_t listening = LISTENS_OBJECT_DESTROYED | LISTENS_COMPONENT_DESTROYED | LISTENS_COMPONENT_ENABLED;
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
