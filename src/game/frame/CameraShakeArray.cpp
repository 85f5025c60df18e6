/*
 * Plays a preset chosen by index on the assigned CameraShake, and mirrors the preset names into an
 * AutoEnum.
 */
#include "src/game/frame/CameraShakeArray.h"

#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(CameraShakeArray)

void CameraShakeArray::Shake(int index) {
    if (index < 0 || size_t(index) >= array.size()) {
        DevLog::LogError(
            this, "Camera",
            "CameraShakeArray: no preset " + std::to_string(index) + " of " + std::to_string(array.size()));
        return;
    }
    CameraShake* shake = cameraShake.Get();
    if (!shake) {
        DevLog::LogError(this, "Camera", "CameraShakeArray: no CameraShake assigned");
        return;
    }
    shake->Shake(array[size_t(index)]);
}

void CameraShakeArray::RebuildNames() {
    std::vector<std::string> names;
    names.reserve(array.size());
    // The names keep the order of the array, so a name's position is the index that Shake takes.
    for (const ShakeData& preset : array)
        names.push_back(preset.name);
    shake.RebuildFrom(names);
}
