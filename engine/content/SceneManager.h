#pragma once
// Scenes by build index or name, from the build list (assets/scenes/build.json: {"scenes": ["boot", ...]},
// each scene at scenes/<name>.json). A load replaces every loaded scene except the persistent one.
// Loads requested during a frame happen at its end; background loads read and parse the file on a worker
// thread, report progress, and build the scene on the main thread at the end of a frame.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class Scene;

class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // Empty unless the load failed; the scene that was loaded stays.
    const std::string& Error() const { return error; }
    // While false, a finished background load waits (at progress 0.9) before replacing the scene.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress = 0;
    bool done = false;
    std::string error;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine(engine) {}
    ~SceneManager();

    // Reads the build list; throws ContentError when it is missing or malformed.
    void LoadBuildList(const std::string& path = "scenes/build.json");
    void SetBuildList(std::vector<std::string> names) { buildList = std::move(names); }
    int SceneCountInBuildSettings() const { return int(buildList.size()); }
    const std::vector<std::string>& BuildList() const { return buildList; }
    // -1 when the name is not in the build list.
    int BuildIndexOf(const std::string& name) const;
    static std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }

    // Inside a frame the load happens at its end; outside, at once. Throws ContentError (at once) for an
    // unknown scene; a broken file throws from the load itself.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Waits until the reading and parsing of every background load asked for so far is done, so that each
    // goes on at the next frame's end however long it took: a fixed-step run (headless) then loads its
    // scenes after the same number of frames on every machine and every run.
    void WaitForBackgroundLoads();

    Scene* ActiveScene() const;
    // Raised after a scene has been built and woken.
    Event<Scene&> sceneLoaded;

    // ---- used by the engine and the loader ----
    void ProcessPending();
    bool IsBuilding() const { return buildDepth > 0; }
    void BeginBuild() { ++buildDepth; }
    void EndBuild() { --buildDepth; }

private:
    struct Request {
        int buildIndex;
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // null for a plain load
        std::future<nlohmann::json> parsed;
    };
    int ResolveIndex(const std::string& name) const;
    void LoadNow(int buildIndex, const nlohmann::json* doc);

    Engine& engine;
    std::vector<std::string> buildList;
    std::vector<Request> requests;
    int buildDepth = 0;
};

}  // namespace engine
