// Drives the tween manager from the frame: after routines resume, before LateUpdate.
#include "engine/core/EngineModule.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class TweenModule final : public EngineModule {
public:
    // Tweens belong to the run that made them: when the engine ends, none outlives it to touch the objects
    // (or the captures) of a finished run.
    ~TweenModule() override { TweenManager::Instance().KillAll(); }

    void OnAfterRoutines(Engine&, float scaledDelta, float unscaledDelta) override {
        TweenManager::Instance().Update(scaledDelta, unscaledDelta);
    }
};

}  // namespace

ENGINE_REGISTER_MODULE(TweenModule)

}  // namespace engine
