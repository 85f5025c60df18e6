#pragma once
// The 32 named layers of the project. Names come from the project settings file; layer 0 is "Default".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int COUNT = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void Reset();
    // The name a layer has after Reset ("Default", "TransparentFX", ...); empty for the unnamed ones.
    static const std::string& BuiltInName(int layer);
    // A mask of the named layers; unknown names are ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
