#pragma once
// Builds scene objects from content JSON: scene files, object templates (nested, with overrides) and copies
// of live objects. Objects are created first, then every field is read (so references between objects of
// the same content resolve in any order), then the new objects wake (Awake, OnEnable) in creation order.
//
// An object entry:
//   { "name": "Ship", "active": true, "layer": "Player", "tag": "Player",
//     "position": [0, 51, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "PlayerController", "speed": 4 } ],
//     "children": [ ... ] }
// or a template instance:
//   { "template": "templates/ship.json", "name": "Ship", "position": [0, 51, 0],
//     "override": { "PlayerController": { "speed": 5 }, "Gun/Muzzle": { "ParticleSystem": { ... } } },
//     "components": [ ...added... ], "children": [ ...added... ] }
// References name an object path in the same content ("Ship/Gun"), or an asset file ("data/core.json").
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;
class Transform;

// A world position and rotation for a new copy, applied before it wakes.
struct Placement {
    Vector3 position;
    Quaternion rotation;
};

class ContentLoader {
public:
    // Fills `scene` from a scene document ({"objects": [...]}). Throws ContentError; on error nothing of
    // the document stays in the scene.
    // `beforeWake` runs once everything is built and before anything wakes.
    static void LoadScene(Engine& engine, Scene& scene, const nlohmann::json& doc, const std::string& file,
                          const std::function<void()>& beforeWake = {});
    // A new instance of a template file under `parent` (or a root of the active scene).
    static SceneObject* InstantiateTemplate(Engine& engine, const std::string& path, Transform* parent,
                                            const Placement* placement = nullptr);
    // A copy of a live object and its children; references inside the copied tree point into the copy.
    static SceneObject* Clone(Engine& engine, SceneObject& original, Transform* parent,
                              const Placement* placement = nullptr);
    // A template file built into the active scene with every field and reference set, but not woken (no
    // Awake, OnEnable or Start has run, nor will until it is woken); for recording it. Throws ContentError.
    static SceneObject* BuildTemplateAsleep(Engine& engine, const std::string& path);
    // Instantiates an object entry (as found in a scene's "objects") in the active scene.
    static SceneObject* InstantiateEntry(Engine& engine, const nlohmann::json& entry, const std::string& file,
                                         Transform* parent, const Placement* placement = nullptr);
};

// Copies of an object or template, as the engine's Instantiate: the copy keeps the original's name.
SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

}  // namespace engine
