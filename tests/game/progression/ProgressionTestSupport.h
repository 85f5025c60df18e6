#pragma once
// Progression assets made in code, enabled as loading enables them, and the envelope a save handler is
// handed by the save manager.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "src/persistence/SaveDataWrapper.h"
#include "tests/support/FrameHarness.h"

namespace progressiontest {

template <class T, class Setup>
T* MakeAsset(engine::testing::FrameHarness& h, const std::string& path, Setup setup) {
    auto asset = std::make_unique<T>();
    setup(*asset);
    auto* raw = static_cast<T*>(h.GetEngine().Assets().Add(path, std::move(asset)));
    raw->OnEnable();
    return raw;
}

template <class T>
T* MakeAsset(engine::testing::FrameHarness& h, const std::string& path) {
    return MakeAsset<T>(h, path, [](T&) {});
}

inline std::optional<SaveDataWrapper> Stored(std::string json) {
    return SaveDataWrapper(std::move(json), 0);
}

}  // namespace progressiontest
