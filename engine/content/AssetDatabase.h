#pragma once
// Loads content files under the assets root: data assets (once each, alive for the whole run) and object
// templates (parsed once, instantiated many times). Paths are relative to the root, with '/' separators,
// and may not leave it.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class DataAsset;

class AssetDatabase {
public:
    explicit AssetDatabase(std::string root);
    ~AssetDatabase();

    const std::string& Root() const { return root; }

    // The asset at `path`, loading it on first use. Throws ContentError when it cannot be loaded.
    DataAsset* Load(const std::string& path);
    template <class T>
    T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
    // Adds an asset made in code (tests, tools) under a path, so references to that path find it.
    DataAsset* Add(const std::string& path, std::unique_ptr<DataAsset> asset);

    // The parsed JSON of a content file (cached). Throws ContentError.
    const nlohmann::json& ReadJson(const std::string& path);
    // The full file-system path of a content path; throws ContentError for paths that leave the root.
    std::string Resolve(const std::string& path) const;

    // Content nested deeper than this is refused as invalid JSON.
    static constexpr int MAX_JSON_DEPTH = 256;
    static nlohmann::json ParseText(const std::string& text, const std::string& fileForErrors);

private:
    std::string root;
    std::map<std::string, std::unique_ptr<DataAsset>> assets;
    std::map<std::string, nlohmann::json> files;
};

}  // namespace engine
