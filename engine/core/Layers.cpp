/*
 * Keeps one process-wide table of layer names and translates between names, indexes and bit masks.
 * SetName and Reset change the table that NameToLayer, LayerToName and GetMask read, while
 * BuiltInName answers from a separate constant copy of the defaults.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {

std::array<std::string, Layers::COUNT>& Names() {
    // The same defaults are spelled out in Reset and BuiltInName, so a change must be made in all
    // three.
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < COUNT ? Names()[layer] : empty;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < COUNT) Names()[layer] = std::move(name);
}

void Layers::Reset() {
    for (auto& n : Names())
        n.clear();
    Names()[0] = "Default";
    Names()[1] = "TransparentFX";
    Names()[2] = "Ignore Raycast";
    Names()[4] = "Water";
    Names()[5] = "UI";
}

const std::string& Layers::BuiltInName(int layer) {
    static const std::array<std::string, Layers::COUNT> builtIn = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    static const std::string empty;
    return layer >= 0 && layer < COUNT ? builtIn[size_t(layer)] : empty;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Water" and "UI" at their default layers give 16 | 32 = 48; a repeated name changes
        // nothing.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine
