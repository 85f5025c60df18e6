#include "engine/content/SceneManager.h"

#include <fstream>
#include <sstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

SceneManager::~SceneManager() {
    for (auto& r : requests)
        if (r.parsed.valid()) r.parsed.wait();
}

void SceneManager::LoadBuildList(const std::string& path) {
    const json& doc = engine.Assets().ReadJson(path);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw ContentError(path, "scenes", "expected an array of scene names");
    std::vector<std::string> names;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const json& n = doc["scenes"][i];
        if (!n.is_string() || n.get<std::string>().empty())
            throw ContentError(path, "scenes[" + std::to_string(i) + "]", "expected a scene name");
        names.push_back(n.get<std::string>());
    }
    for (auto& k : doc.items())
        if (k.key() != "scenes") throw ContentError(path, k.key(), "unknown field '" + k.key() + "'");
    buildList = std::move(names);
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i] == name) return int(i);
    return -1;
}

int SceneManager::ResolveIndex(const std::string& name) const {
    int index = BuildIndexOf(name);
    if (index < 0) throw ContentError(ScenePath(name), "", "scene '" + name + "' is not in the build list");
    return index;
}

Scene* SceneManager::ActiveScene() const {
    return &engine.ActiveScene();
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList.size()))
        throw ContentError("scenes/build.json", "", "no scene at build index " + std::to_string(buildIndex));
    if (engine.InStep()) {
        requests.push_back(Request{buildIndex, buildList[buildIndex], nullptr, {}});
        return;
    }
    LoadNow(buildIndex, nullptr);
}

void SceneManager::LoadScene(const std::string& name) {
    LoadScene(ResolveIndex(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return LoadSceneAsync(ResolveIndex(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList.size()))
        throw ContentError("scenes/build.json", "", "no scene at build index " + std::to_string(buildIndex));
    auto op = std::make_shared<AsyncOperation>();
    std::string file = engine.Assets().Resolve(ScenePath(buildList[buildIndex]));
    std::string display = ScenePath(buildList[buildIndex]);
    // Reading and parsing happen off the main thread; building touches objects and stays on it.
    auto parsed = std::async(std::launch::async, [file, display] {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ContentError(display, "", "cannot open " + file);
        std::stringstream ss;
        ss << in.rdbuf();
        return AssetDatabase::ParseText(ss.str(), display);
    });
    op->progress = 0.1f;
    requests.push_back(Request{buildIndex, buildList[buildIndex], op, std::move(parsed)});
    return op;
}

void SceneManager::LoadNow(int buildIndex, const json* doc) {
    const std::string& name = buildList[buildIndex];
    std::string path = ScenePath(name);
    const json& content = doc ? *doc : engine.Assets().ReadJson(path);
    std::vector<Scene*> previous;
    for (Scene* s : engine.LoadedScenes())
        if (s != &engine.PersistentScene()) previous.push_back(s);
    Scene& before = engine.ActiveScene();
    Scene& scene = engine.CreateScene(name, buildIndex, path);
    engine.SetActiveScene(scene);
    try {
        // The new scene is built first, so a broken file leaves the current scene as it was; the old scenes
        // go before the new objects wake, so objects of both never run side by side.
        ContentLoader::LoadScene(engine, scene, content, path, [&] {
            for (Scene* s : previous)
                engine.UnloadScene(*s);
        });
    } catch (...) {
        engine.SetActiveScene(before);
        engine.UnloadScene(scene);
        throw;
    }
    engine.SetActiveScene(scene);
    sceneLoaded.Raise(scene);
}

void SceneManager::WaitForBackgroundLoads() {
    for (Request& r : requests)
        if (r.op && r.parsed.valid()) r.parsed.wait();
}

void SceneManager::ProcessPending() {
    if (requests.empty()) return;
    std::vector<Request> still;
    std::vector<Request> work;
    work.swap(requests);
    for (Request& r : work) {
        if (!r.op) {
            try {
                LoadNow(r.buildIndex, nullptr);
            } catch (const std::exception& e) {
                Log::Write(LogType::Error, std::string("Scene load failed: ") + e.what());
            }
            continue;
        }
        if (r.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            still.push_back(std::move(r));
            continue;
        }
        r.op->progress = 0.9f;
        if (!r.op->allowSceneActivation) {
            still.push_back(std::move(r));
            continue;
        }
        try {
            json doc = r.parsed.get();
            LoadNow(r.buildIndex, &doc);
            r.op->progress = 1.0f;
        } catch (const std::exception& e) {
            r.op->error = e.what();
            Log::Write(LogType::Error, std::string("Scene load failed: ") + e.what());
        }
        r.op->done = true;
    }
    for (Request& r : requests)
        still.push_back(std::move(r));
    requests.swap(still);
}

}  // namespace engine
