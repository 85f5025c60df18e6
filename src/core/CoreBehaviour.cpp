#include "src/core/CoreBehaviour.h"

#include <exception>

#include "engine/core/Engine.h"
#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(CoreBehaviour)

namespace {
engine::Ref<CoreBehaviour>& CurrentInstance() {
    static engine::Ref<CoreBehaviour> instance;
    return instance;
}
}  // namespace

CoreBehaviour* CoreBehaviour::Instance() {
    return CurrentInstance().Get();
}

bool CoreBehaviour::ShouldInitialize() {
    Core* running = Core::Instance();
    return !running || running->CanInitialize();
}

void CoreBehaviour::Awake() {
    if (!core) {
        DevLog::LogError(this, Core::CATEGORY, "No Core asset has been set on the CoreBehaviour");
        return;
    }
    if (Instance()) {
        // Removed at the end of the frame rather than at once: its object may be in the middle of being
        // built or woken. Until then it forwards nothing.
        engine::Destroy(&GetGameObject());
        return;
    }
    GetTransform().SetParent(nullptr, true);
    engine::DontDestroyOnLoad(&GetGameObject());
    CurrentInstance() = engine::Ref<CoreBehaviour>(this);
    forwarding = true;
    if (ShouldInitialize()) {
        try {
            core->Initialize();
        } catch (const std::exception& e) {
            // A failed start-up is a programming error; it is reported and the frame goes on.
            DevLog::LogException(Core::CATEGORY, e);
        }
    }
}

void CoreBehaviour::Update() {
    if (forwarding && core) core->OnUpdate();
}

void CoreBehaviour::OnApplicationPause(bool pauseStatus) {
    if (forwarding && core) core->OnPause(pauseStatus);
}

void CoreBehaviour::OnApplicationQuit() {
    if (forwarding && core) core->OnQuit();
}

void CoreBehaviour::OnDestroy() {
    if (CurrentInstance().GetHandle() == GetHandle()) CurrentInstance().Reset();
}
