#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Ref.h"
#include "src/core/DevLog.h"
#include "src/core/IOrvaneService.h"
#include "src/core/IUpdatable.h"
#include "src/core/ServiceCreator.h"
#include "src/core/TypeName.h"

// The registered services, in the order they were added (nothing is ever removed). Owned by Core.
class ServiceLocator {
public:
    static constexpr const char* CATEGORY = "Core";

    ServiceLocator() = default;
    // Creates a service from each creator, in order, and adds it.
    explicit ServiceLocator(const std::vector<engine::Ref<ServiceCreator>>& serviceCreators);

    // Initialises every service in order. When one throws, a std::runtime_error "Core Service failed to
    // initialize: <type>" is thrown with the caught exception nested in it; later services stay
    // uninitialised.
    void Initialize();

    // The one service of type T (or derived from it); none (with an error logged) when there is none.
    // Two services of type T are a programming error: std::logic_error.
    template <class T>
    T* GetService() const {
        T* found = nullptr;
        for (const auto& service : services) {
            if (T* typed = dynamic_cast<T*>(service.get())) {
                if (found) {
                    throw std::logic_error("More than one service of type " + TypeNameOf<T>() +
                                           " is registered");
                }
                found = typed;
            }
        }
        if (!found) DevLog::LogError(CATEGORY, "Service of type {0} could not be found!", {TypeNameOf<T>()});
        return found;
    }

    // Adds the service (once: adding it again does nothing); an updatable one is also updated each frame.
    void AddService(std::shared_ptr<IOrvaneService> service);
    void RestartServices();
    void DisableServices();
    void UpdateServices();

    const std::vector<std::shared_ptr<IOrvaneService>>& Services() const { return services; }
    const std::vector<IUpdatable*>& UpdatableServices() const { return updatableServices; }

private:
    std::vector<std::shared_ptr<IOrvaneService>> services;
    std::vector<IUpdatable*> updatableServices;
};
