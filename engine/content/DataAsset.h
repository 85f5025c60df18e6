#pragma once
// The base of data assets: the framework root, services, settings and progression data. Each is loaded once
// from a content file under assets/ (`{"type": "Core", ...fields}`), lives for the whole run, and is told
// OnEnable when it has been loaded.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class DataAsset : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return StaticType(); }

    std::string Name() const override { return name; }
    void SetName(std::string n) { name = std::move(n); }
    // The content path it was loaded from ("services/analytics.json"), empty for assets made in code.
    const std::string& AssetPath() const { return path; }

    bool IsPermanent() const override { return true; }

    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class AssetDatabase;
    std::string name;
    std::string path;
};

}  // namespace engine
