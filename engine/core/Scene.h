#pragma once
// A loaded scene: the objects it owns, in creation order. Scenes are created by the SceneManager (from
// content files) and by the engine (the persistent scene that holds survive-load objects).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string path)
        : name(std::move(name)), buildIndex(buildIndex), path(std::move(path)) {}

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    const std::string& Path() const { return path; }

    std::vector<SceneObject*> RootObjects() const;
    std::vector<SceneObject*> AllObjects() const;
    size_t ObjectCount() const { return objects.size() - deadObjects - holes; }

private:
    friend class Engine;
    friend class SceneObject;
    void Add(std::unique_ptr<SceneObject> object);
    // Takes an object out in constant time, leaving an empty place; the places are closed up, in order,
    // once they are half the list.
    std::unique_ptr<SceneObject> Take(SceneObject& object);

    std::string name;
    int buildIndex;
    std::string path;
    // In creation order; an object knows its place. Empty places (objects taken out) are skipped.
    std::vector<std::unique_ptr<SceneObject>> objects;
    size_t deadObjects = 0;  // destroyed, still in `objects` until the engine frees them
    size_t holes = 0;
};

}  // namespace engine
