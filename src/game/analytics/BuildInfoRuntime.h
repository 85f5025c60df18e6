#pragma once
// Build information written by the build pipeline into the data asset "BuildInfoRuntime.json" of the
// content folder, loaded on first use.
#include <string>

#include "engine/content/DataAsset.h"

class BuildInfoRuntime : public engine::DataAsset {
    ENGINE_TYPE(BuildInfoRuntime, engine::DataAsset)

public:
    static constexpr const char* RESOURCE = "BuildInfoRuntime.json";

    std::string buildDate;
    std::string gitCommitHash;
    std::string currentBranch;
    bool isDataSet = false;

    // The loaded asset, or none when the content has no such file.
    static BuildInfoRuntime* Instance();
    // "N/A" without the asset.
    static std::string BuildInfoString();
    // "Build info not set." unless the pipeline set it; otherwise "A<release>-<model>-<hash, 8 chars>".
    std::string GetBuildInfoString() const;
    // The device's Android release, through the OS bridge; its failure propagates.
    static std::string GetSDKLevel();
    static std::string GetOSString() { return "A"; }
    // Forgets the loaded asset (tests).
    static void Reset();

    void Reflect(engine::Reflector& r) override;
};
