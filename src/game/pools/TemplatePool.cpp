/*
 * Gives every pool its type-independent half: making and destroying copies, a reserved capacity
 * for the spawn node's hierarchy, and entry into match restarts. The template half calls
 * InstantiateCopy when its queue runs dry or is being pre-warmed, and takes nullptr as the sign to
 * stop. The reservation is a number held per pool and tied to one root object, so it lapses when
 * the spawn node moves under another root.
 */
#include "src/game/pools/TemplatePool.h"

#include <exception>

#include "engine/core/Engine.h"
#include "src/core/DevLog.h"
#include "src/game/frame/GameController.h"

ENGINE_REGISTER_TYPE(TemplatePoolBase)

namespace {

int CountHierarchy(const engine::Transform& t) {
    int n = 1;
    for (const engine::Transform* child : t.Children())
        n += CountHierarchy(*child);
    return n;
}

}  // namespace

engine::Transform* TemplatePoolBase::SpawnNode() const {
    engine::SceneObject* node = spawnNode.Get();
    return node ? &node->GetTransform() : nullptr;
}

int TemplatePoolBase::ExpectedAmount() const {
    engine::Transform* node = SpawnNode();
    if (!node) return 0;
    engine::Transform& root = node->Root();
    const int held = CountHierarchy(root);
    const bool reservedHere = root.GetGameObject().GetHandle() == reservedRoot;
    // With 30 reserved, a root holding 10 objects reads as 30 and one holding 35 reads as 35.
    return reservedHere && reservedCapacity > held ? reservedCapacity : held;
}

void TemplatePoolBase::SetExpectedAmount(int amount) {
    engine::Transform* node = SpawnNode();
    if (!node) return;
    // Read before reservedRoot changes, or a reservation made for an earlier root would be counted
    // for the new one.
    const int current = ExpectedAmount();
    reservedRoot = node->Root().GetGameObject().GetHandle();
    reservedCapacity = current + amount;
}

engine::SceneObject* TemplatePoolBase::InstantiateCopy(const engine::TemplateAccess& source) {
    if (!source.IsSet()) {
        LogPoolError("no template set");
        return nullptr;
    }
    try {
        engine::SceneObject* copy = source.InstantiateObject(SpawnNode());
        if (!copy) {
            LogPoolError("the template could not be copied");
            return nullptr;
        }
        const std::string name = source.TemplateName();
        if (copy->GetName() != name) copy->SetName(name);
        return copy;
    } catch (const std::exception& e) {
        LogPoolError(e.what());
        return nullptr;
    }
}

void TemplatePoolBase::DestroyCopy(engine::SceneObject& copy) {
    engine::Destroy(&copy);
}

void TemplatePoolBase::DiscardCopy(engine::SceneObject& copy) {
    engine::DestroyImmediate(&copy);
}

void TemplatePoolBase::LogPoolError(const std::string& message) const {
    DevLog::LogError(this, "Pool", GetGameObject().GetName() + ": " + message);
}

void TemplatePoolBase::JoinMatchRestart() {
    GameController* controller = engine::FindObjectOfType<GameController>();
    if (!controller) return;
    controller->AddRestartListener(*this);
    // A match that has already begun is caught up with here; the listener alone covers later
    // restarts.
    if (controller->IsStarted()) Initialize(*controller);
}
