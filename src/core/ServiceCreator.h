#pragma once

#include <memory>

#include "engine/content/DataAsset.h"
#include "src/core/IOrvaneService.h"

// A data asset listed in the root asset that makes one service. It may make a new plain object (the
// locator then owns it) or return itself (see BaseOrvaneService).
class ServiceCreator : public engine::DataAsset {
    ENGINE_TYPE(ServiceCreator, engine::DataAsset)

public:
    virtual std::shared_ptr<IOrvaneService> CreateService() = 0;
};
