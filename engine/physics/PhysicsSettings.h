#pragma once
// The project's physics settings, read from `physics.json` at the assets root when an engine starts:
//
//   {
//     "layers": { "8": "Player", "9": "Enemy", "10": "PlayerProjectile" },  // layer number -> name
//     "ignore": [ ["Player", "PlayerProjectile"], ["Enemy", "Enemy"] ],     // pairs that never meet
//     "gravity": [0, -9.81, 0],
//     "queriesHitTriggers": true
//   }
//
// Every key is optional. Layers 0, 1, 2, 4 and 5 keep their built-in names unless the file names them.
// Unknown keys, layer numbers outside 0..31, duplicate names and unknown names in "ignore" are errors.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {

struct PhysicsSettings {
    static constexpr const char* PROJECT_FILE = "physics.json";

    std::array<std::string, 32> layerNames;   // empty: keep the built-in name (or unnamed)
    std::array<uint32_t, 32> collisionMasks;  // bit j of entry i: layers i and j meet
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    PhysicsSettings() { collisionMasks.fill(0xffffffffu); }

    bool LayersCollide(int a, int b) const { return (collisionMasks[size_t(a)] >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    // Throws ContentError naming the file and the field.
    static PhysicsSettings Parse(const nlohmann::json& doc, const std::string& fileForErrors);
    static PhysicsSettings Load(const std::string& filePath);
    // Puts the names into Layers (the built-in names first, then the file's).
    void ApplyLayerNames() const;
};

}  // namespace engine
