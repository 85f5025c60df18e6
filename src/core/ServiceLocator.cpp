/*
 * Builds the service list from the creators and runs each life-cycle step over it in the order of
 * adding. Every walk uses a copy, because a service may add another while it is being called and
 * that would invalidate the loop. A service added during a walk is therefore not reached by that
 * walk.
 */
#include "src/core/ServiceLocator.h"

#include <algorithm>
#include <exception>

#include "src/core/IRestartable.h"

ServiceLocator::ServiceLocator(const std::vector<engine::Ref<ServiceCreator>>& serviceCreators) {
    for (size_t i = 0; i < serviceCreators.size(); ++i) {
        ServiceCreator* creator = serviceCreators[i].Get();
        if (!creator) {
            // Logged by index, since an unset reference has no name to give.
            DevLog::LogError(CATEGORY, "Service creator {0} is not set; no service created for it", {i});
            continue;
        }
        std::shared_ptr<IOrvaneService> service = creator->CreateService();
        if (!service) {
            DevLog::LogError(CATEGORY, "Service creator {0} created no service", {creator->Name()});
            continue;
        }
        AddService(std::move(service));
    }
}

void ServiceLocator::Initialize() {
    // A copy: a service may add another while it initialises.
    const auto snapshot = services;
    for (const auto& service : snapshot) {
        try {
            service->Initialize();
        } catch (...) {
            std::throw_with_nested(
                std::runtime_error("Core Service failed to initialize: " + DynamicTypeNameOf(*service)));
        }
    }
}

void ServiceLocator::AddService(std::shared_ptr<IOrvaneService> service) {
    if (!service) return;
    // Compared by address, so two separate objects of the same class are both added.
    const bool known = std::any_of(services.begin(), services.end(),
                                   [&](const auto& s) { return s.get() == service.get(); });
    if (known) return;
    // Must come before the move below, which empties service. The raw pointer stays valid because
    // services shares ownership and drops nothing.
    if (auto* updatable = dynamic_cast<IUpdatable*>(service.get())) updatableServices.push_back(updatable);
    services.push_back(std::move(service));
}

void ServiceLocator::RestartServices() {
    const auto snapshot = services;
    for (const auto& service : snapshot)
        if (auto* restartable = dynamic_cast<IRestartable*>(service.get())) restartable->Restart();
}

void ServiceLocator::DisableServices() {
    const auto snapshot = services;
    for (const auto& service : snapshot)
        service->Disable();
}

void ServiceLocator::UpdateServices() {
    // A service added during an update gets its first Update on the next call.
    const auto snapshot = updatableServices;
    for (IUpdatable* updatable : snapshot)
        updatable->Update();
}
