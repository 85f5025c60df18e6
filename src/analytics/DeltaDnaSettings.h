#pragma once
// The DeltaDNA adapter's settings: the client's log levels, and where and how its events are collected.
// An empty collect URL keeps every event in the outbox, unsent. The environment key is sent with each
// batch and never logged.
#include <cstdint>
#include <string>

#include "engine/content/DataAsset.h"

enum class DeltaDnaLogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class DeltaDnaSettings : public engine::DataAsset {
    ENGINE_TYPE(DeltaDnaSettings, engine::DataAsset)

public:
    DeltaDnaLogLevel debugLogLevel = DeltaDnaLogLevel::Debug;
    DeltaDnaLogLevel releaseLogLevel = DeltaDnaLogLevel::Error;
    std::string collectUrl;
    std::string environmentKey;
    // Events per request.
    int32_t batchSize = 50;
    // Waits after a failed request: doubled from the first up to the cap.
    float retryFirstSeconds = 2;
    float retryMaxSeconds = 300;
    // Bounds of one request; a stop aborts it sooner.
    float requestTimeoutSeconds = 20;
    // The outbox database in the data folder.
    std::string outboxFile = "analytics-outbox.sqlite";

    DeltaDnaLogLevel DebugLogLevel() const { return debugLogLevel; }
    DeltaDnaLogLevel ReleaseLogLevel() const { return releaseLogLevel; }

    // The collect URL in use: the override when one is set (--analytics-url), else collectUrl.
    std::string EffectiveCollectUrl() const;
    static void SetCollectUrlOverride(std::string url);

    void Reflect(engine::Reflector& r) override;
};
