#pragma once
// A list of shake presets that scene events pick from by index ("Shake" with an int argument).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/frame/CameraShake.h"
#include "src/util/AutoEnum.h"

class CameraShakeArray : public engine::Component {
    ENGINE_TYPE(CameraShakeArray, engine::Component)
public:
    engine::Ref<CameraShake> cameraShake;
    std::vector<ShakeData> array;
    // The presets' names with their indices, for the tools that pick a preset by name; kept in step with
    // `array` when the component wakes.
    AutoEnum shake;

    // Shakes with array[index]; an index outside the list or a missing shake is logged and ignored.
    void Shake(int index);
    // Rebuilds `shake` from the presets' names.
    void RebuildNames();

    void Awake() override { RebuildNames(); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("cameraShake", cameraShake);
        r.Field("array", array);
        r.Field("shake", shake);
        r.Method("Shake", &CameraShakeArray::Shake);
    }
};
