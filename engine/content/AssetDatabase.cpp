/*
 * Turns content paths into parsed JSON and into data assets, keeping both in maps keyed by the
 * path as it was spelt. Load reads the file through ReadJson, creates the object from its "type",
 * stores it, and only then fills its fields; a reference met in those fields calls Load again
 * through AssetResolver. OnEnable follows once the fields are read, and the destructor calls
 * OnDisable on the assets still held.
 */
#include "engine/content/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/DataAsset.h"
#include "engine/content/JsonReflect.h"
#include "engine/core/TypeInfo.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo info("DataAsset", nullptr, {});
    return info;
}

namespace {

// Data assets reference other assets by file; they have no objects of their own to point at.
class AssetResolver final : public ReferenceResolver {
public:
    AssetResolver(AssetDatabase& db, std::string file) : db(db), file(std::move(file)) {}
    Object* ResolveObject(const json& value, const std::string& where) override {
        if (value.is_string()) {
            std::string s = value.get<std::string>();
            // The length test refuses a bare ".json", which has no file name in front of the
            // extension.
            if (s.size() > 5 && s.ends_with(".json")) return db.Load(s);
        }
        throw ContentError(file, where,
                           "an asset can only refer to other asset files, not '" + value.dump() + "'");
    }
    void ResolveTemplate(const json& value, TemplateAccess& access, const std::string& where) override;

private:
    AssetDatabase& db;
    std::string file;
};

}  // namespace
}  // namespace engine

#include "engine/content/TemplateRef.h"

namespace engine {
namespace {
void AssetResolver::ResolveTemplate(const json& value, TemplateAccess& access, const std::string& where) {
    if (!value.is_string() || !value.get<std::string>().ends_with(".json"))
        throw ContentError(file, where, "expected a template file path");
    // The result is dropped on purpose: the call makes a missing or malformed template fail while
    // the asset loads, and leaves the parsed file cached for the first copy.
    db.ReadJson(value.get<std::string>());
    access.SetPath(value.get<std::string>());
}
}  // namespace

AssetDatabase::AssetDatabase(std::string root) : root(std::move(root)) {}
AssetDatabase::~AssetDatabase() {
    for (auto& [path, asset] : assets)
        if (asset) asset->OnDisable();
}

std::string AssetDatabase::Resolve(const std::string& path) const {
    fs::path p(path);
    if (p.is_absolute()) throw ContentError(path, "", "content paths are relative to the assets folder");
    // Whole path parts are compared, so "a/../b.json" is refused even though it stays under the
    // root, while "a..b.json" passes.
    for (const auto& part : p)
        if (part == "..") throw ContentError(path, "", "content paths may not leave the assets folder");
    return (fs::path(root) / p).string();
}

json AssetDatabase::ParseText(const std::string& text, const std::string& fileForErrors) {
    // Everything that walks content recurses per level of nesting, so a document deeper than any real
    // content is refused while it is parsed, before anything recurses over it.
    const json::parser_callback_t limitDepth = [&](int depth, json::parse_event_t event, json&) {
        // The outermost container reports depth 0, so 256 nested levels pass and the 257th is
        // refused. The ContentError thrown here is not a json::exception, so it passes the catch
        // below unchanged.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= MAX_JSON_DEPTH)
            throw ContentError(
                fileForErrors, "",
                "invalid JSON: nested more than " + std::to_string(MAX_JSON_DEPTH) + " levels deep");
        return true;
    };
    try {
        return json::parse(text, limitDepth, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> keep the useful part;
        // a number too large for a double ("1e400") is reported the same way.
        std::string msg = e.what();
        auto at = msg.find("] ");
        throw ContentError(fileForErrors, "",
                           "invalid JSON: " + (at == std::string::npos ? msg : msg.substr(at + 2)));
    }
}

const json& AssetDatabase::ReadJson(const std::string& path) {
    // Callers hold the returned reference while nested loads add more files. That works because
    // std::map never moves its entries; a container that relocates them would break it. A file
    // that fails to open or parse is not stored, so the next call reads it again.
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    std::string full = Resolve(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot open " + full);
    std::stringstream ss;
    ss << in.rdbuf();
    return files.emplace(path, ParseText(ss.str(), path)).first->second;
}

// Takes ownership; the asset must not be null. A name set by the caller is kept, and an empty one
// comes from the file stem: "ui/theme.json" gives "theme".
DataAsset* AssetDatabase::Add(const std::string& path, std::unique_ptr<DataAsset> asset) {
    DataAsset* raw = asset.get();
    raw->path = path;
    if (raw->name.empty()) raw->name = fs::path(path).stem().string();
    assets[path] = std::move(asset);
    return raw;
}

DataAsset* AssetDatabase::Load(const std::string& path) {
    auto it = assets.find(path);
    if (it != assets.end()) {
        if (!it->second) throw ContentError(path, "", "the asset refers back to itself while it is loading");
        return it->second.get();
    }
    const json& doc = ReadJson(path);
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        throw ContentError(path, "type", "a data asset file needs a \"type\"");
    std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->IsA(DataAsset::StaticType()))
        throw ContentError(path, "type", "unknown data asset type '" + typeName + "'");
    std::unique_ptr<Object> obj = type->Create();
    if (!obj) throw ContentError(path, "type", "'" + typeName + "' is abstract");
    // The static_cast relies on the IsA check above, which has shown that the type derives from
    // DataAsset.
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(obj.release()));
    asset->path = path;
    asset->name = fs::path(path).stem().string();
    DataAsset* raw = asset.get();
    // Assets that refer to each other load in either order: the entry exists before the fields are read.
    assets[path] = std::move(asset);
    try {
        AssetResolver resolver(*this, path);
        JsonReader reader(doc, path, "", resolver, {"type", "name"});
        if (doc.contains("name") && doc["name"].is_string()) raw->name = doc["name"].get<std::string>();
        reader.ReadObject(*raw);
    } catch (...) {
        // Removing the entry destroys the half-read asset, so a later Load starts afresh instead
        // of returning it.
        assets.erase(path);
        throw;
    }
    // Assets named in the fields have normally had their own OnEnable by now. In a cycle where A
    // refers to B and B back to A, loading A runs B's OnEnable while A's fields are still being
    // read.
    raw->OnEnable();
    return raw;
}

}  // namespace engine
