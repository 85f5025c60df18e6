/*
 * Reads physics settings from JSON and checks them as it goes: the first problem throws a
 * ContentError naming the file and the field, so a caller never receives half-read settings. Load
 * reads the text and hands it to Parse, which resolves layer names against a table of its own. The
 * names reach the global Layers only when ApplyLayerNames is called.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <sstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Layers.h"

namespace engine {

// Writes both halves of the pair so the masks stay symmetric: turning off 8 and 9 clears bit 9 in
// mask 8 and bit 8 in mask 9. A layer out of range changes nothing, which also keeps the shifts
// below 32.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (collide) {
        collisionMasks[size_t(a)] |= 1u << b;
        collisionMasks[size_t(b)] |= 1u << a;
    } else {
        collisionMasks[size_t(a)] &= ~(1u << b);
        collisionMasks[size_t(b)] &= ~(1u << a);
    }
}

PhysicsSettings PhysicsSettings::Parse(const nlohmann::json& doc, const std::string& file) {
    // Always throws, so the code after a failed check can rely on what was checked.
    auto fail = [&](const std::string& path, const std::string& problem) {
        throw ContentError(file, path, problem);
    };
    if (!doc.is_object()) fail("", "expected an object");
    // A field absent from the document keeps the value it has here.
    PhysicsSettings s;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignore" && it.key() != "gravity" &&
            it.key() != "queriesHitTriggers")
            fail(it.key(), "unknown field '" + it.key() + "'");

    // The names every layer will have, to resolve "ignore" and to catch duplicates.
    std::array<std::string, 32> names;
    // Starting from the built-in names lets "ignore" use them without a "layers" section. A layer
    // renamed below is known by its new name only.
    for (int i = 0; i < 32; ++i)
        names[size_t(i)] = Layers::BuiltInName(i);
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_object()) fail("layers", "expected an object of layer number to name");
        for (auto l = it->begin(); l != it->end(); ++l) {
            const std::string path = "layers." + l.key();
            int layer = -1;
            try {
                size_t used = 0;
                layer = std::stoi(l.key(), &used);
                // stoi stops at the first character that is not a digit: "8x" gives 8 with one
                // character used out of two, and is refused here.
                if (used != l.key().size()) layer = -1;
            } catch (const std::exception&) {
                // Text without a number, or one too large for int, ends in the same range error as
                // a bad layer number.
                layer = -1;
            }
            if (layer < 0 || layer >= 32) fail(path, "layer number must be 0 to 31");
            if (!l->is_string() || l->get<std::string>().empty()) fail(path, "expected a layer name");
            s.layerNames[size_t(layer)] = l->get<std::string>();
            names[size_t(layer)] = s.layerNames[size_t(layer)];
        }
        // Compared only once all names are in, so a file may swap two names. This also catches a
        // new name that equals a built-in one left in place; unnamed layers may repeat.
        for (int i = 0; i < 32; ++i)
            for (int j = i + 1; j < 32; ++j)
                if (!names[size_t(i)].empty() && names[size_t(i)] == names[size_t(j)])
                    fail("layers", "layers " + std::to_string(i) + " and " + std::to_string(j) +
                                       " are both named '" + names[size_t(i)] + "'");
    }
    auto layerOf = [&](const nlohmann::json& v, const std::string& path) {
        if (!v.is_string()) fail(path, "expected a layer name");
        for (int i = 0; i < 32; ++i)
            if (names[size_t(i)] == v.get<std::string>()) return i;
        fail(path, "unknown layer '" + v.get<std::string>() + "'");
        // Not reached, since fail throws; it gives the lambda a return value on this path.
        return -1;
    };
    if (auto it = doc.find("ignore"); it != doc.end()) {
        if (!it->is_array()) fail("ignore", "expected a list of layer pairs");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string path = "ignore[" + std::to_string(i) + "]";
            const auto& pair = (*it)[i];
            if (!pair.is_array() || pair.size() != 2) fail(path, "expected a pair of layer names");
            // Pairs only ever clear bits, so their order and repeats do not matter. Naming the
            // same layer twice stops it from colliding with itself.
            s.SetLayersCollide(layerOf(pair[0], path + "[0]"), layerOf(pair[1], path + "[1]"), false);
        }
    }
    if (auto it = doc.find("gravity"); it != doc.end()) {
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            fail("gravity", "expected [x, y, z]");
        s.gravity = Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    }
    if (auto it = doc.find("queriesHitTriggers"); it != doc.end()) {
        if (!it->is_boolean()) fail("queriesHitTriggers", "expected true or false");
        s.queriesHitTriggers = it->get<bool>();
    }
    return s;
}

PhysicsSettings PhysicsSettings::Load(const std::string& filePath) {
    // Binary mode hands the parser the bytes as stored, without newline translation.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw ContentError(filePath, "", "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(AssetDatabase::ParseText(text.str(), filePath), filePath);
}

void PhysicsSettings::ApplyLayerNames() const {
    // Reset comes first because the loop skips layers without a name here, and a name set by
    // earlier settings would otherwise stay on them.
    Layers::Reset();
    for (int i = 0; i < 32; ++i)
        if (!layerNames[size_t(i)].empty()) Layers::SetName(i, layerNames[size_t(i)]);
}

}  // namespace engine
