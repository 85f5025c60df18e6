#pragma once
// A list of shake presets that scene events pick from by index ("Shake" with an int argument).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/frame/CameraShake.h"

class CameraShakeArray : public engine::Component {
    ENGINE_TYPE(CameraShakeArray, engine::Component)
public:
    engine::Ref<CameraShake> cameraShake;
    std::vector<ShakeData> array;

    // Shakes with array[index]; an index outside the list or a missing shake is logged and ignored.
    void Shake(int index);

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("cameraShake", cameraShake);
        r.Field("array", array);
        r.Method("Shake", &CameraShakeArray::Shake);
    }
};
