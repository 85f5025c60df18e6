#pragma once
// Feeds scaled frame time to the analytics service's play-time schedule once the framework runs. Every
// feeder in a scene adds its time, so use one per scene.
#include "engine/core/Component.h"

class AnalyticsService;

class AnalyticsPlaytime : public engine::Component {
    ENGINE_TYPE(AnalyticsPlaytime, engine::Component)

public:
    void Start() override;
    void Update() override;

private:
    engine::Routine TakeService();

    AnalyticsService* analytics = nullptr;
};
