#pragma once
// Asset helpers whose work belongs to the editor: in the built application they mark nothing.
#include <functional>

namespace engine {
class Object;
}

class AssetExtensions {
public:
    static void SetDirtyOrvaneLabs(engine::Object*) {}
    static void ApplyAssetChanges(engine::Object*, const std::function<void()>& yourChanges) {
        if (yourChanges) yourChanges();
    }
};
