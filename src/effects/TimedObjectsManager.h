#pragma once
// Recycles a fixed set of randomly moving decorations: each NewTimedObject shows the next one in turn at
// `spawnPos` and starts its motion; a finished one is hidden until its turn comes again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimateRandomly;

class TimedObjectsManager : public engine::Component {
    ENGINE_TYPE(TimedObjectsManager, engine::Component)
public:
    std::vector<engine::Ref<AnimateRandomly>> animatedObjects;
    int32_t lastActive = 0;
    // Where the objects start; its own object when not set.
    engine::Ref<engine::SceneObject> spawnPos;

    // Starts the next object of the list (the first call after enabling takes the second).
    void NewTimedObject();
    void Done(AnimateRandomly* object);

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
};
