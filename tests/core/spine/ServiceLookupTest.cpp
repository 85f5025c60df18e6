/*
 * Looks services up by type through the static Core::GetService and checks both the result and the
 * error logged when there is none. Each test lists services in the Core asset's creators, calls
 * Initialize on the Core and then asks by type. The lookup depends on that order: before
 * Initialize it gives null and an error, and after it the answer depends on how many registered
 * services match.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/core/spine/SpineTestSupport.h"

namespace {

using engine::LogType;

using ServiceLookupTest = SpineTest;

// It is listed in no Core, so a lookup must fail. It also has no ENGINE_TYPE, unlike
// TickingService, so the name in the error is found without a type record of its own.
class UnusedService : public BaseOrvaneService<> {
public:
    std::string ServiceKey() const override { return "Unused"; }
};

TEST_F(ServiceLookupTest, FindsTheOneServiceOfAType) {
    auto* ticking = AddService<TickingService>("ticking");
    // This creator goes into the list directly because AddService sets a label, which
    // PlainObjectCreator does not have. The service found later is the object it creates, not the
    // asset.
    core->serviceCreators.emplace_back(static_cast<ServiceCreator*>(
        h.GetEngine().Assets().Add("services/object.json", std::make_unique<PlainObjectCreator>())));
    core->Initialize();

    EXPECT_EQ(Core::GetService<TickingService>(), ticking);
    EXPECT_EQ(Core::GetService<IUpdatable>(), static_cast<IUpdatable*>(ticking)) << "by interface";
    auto* plain = Core::GetService<PlainObjectService>();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsInitialized());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(ServiceLookupTest, MissingCoreUninitialisedCoreAndUnknownTypeEachLogTheirErrorAndGiveNone) {
    // The fixture has already made a Core asset, but until Initialize runs on it the static lookup
    // finds no instance.
    EXPECT_EQ(Core::GetService<PlainService>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: Core instance could not be found!"));

    // The save manager is started before the services exist.
    AddService<PlainService>("registered");
    bool asked = false;
    PlainService* seen = nullptr;
    Manager().onInitialize = [&] {
        asked = true;
        seen = Core::GetService<PlainService>();
    };
    core->Initialize();
    EXPECT_TRUE(asked);
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: Core has not been initialized!"));

    EXPECT_EQ(Core::GetService<UnusedService>(), nullptr);
    // Named by its own type, not by the engine type it derives from, and without its namespaces.
    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: Service of type UnusedService could not be found!"));
}

TEST_F(ServiceLookupTest, TheMissingTypeIsNamedByItsTypeRecord) {
    core->Initialize();
    EXPECT_EQ(Core::GetService<TickingService>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "[Core]: Service of type TickingService could not be found!"));
}

TEST_F(ServiceLookupTest, TwoServicesOfOneTypeAreAProgrammingError) {
    AddService<PlainService>("one");
    AddService<PlainService>("two");
    core->Initialize();

    EXPECT_THROW(Core::GetService<PlainService>(), std::logic_error);
}

TEST_F(ServiceLookupTest, AServiceListedTwiceIsRegisteredOnce) {
    auto* plain = AddService<PlainService>("one");
    // The same pointer is listed again; a second AddService call would make another asset and so
    // another service.
    core->serviceCreators.emplace_back(plain);
    core->Initialize();

    EXPECT_EQ(core->services->Services().size(), 1u);
    EXPECT_EQ(Core::GetService<PlainService>(), plain);
}

TEST_F(ServiceLookupTest, AddServiceRegistersWithoutInitialising) {
    core->Initialize();
    auto added = std::make_shared<PlainObjectService>();
    // Emptied here so that an empty journal at the end proves AddService never called the new
    // service's Initialize.
    Journal().clear();

    core->AddService(added);

    EXPECT_EQ(Core::GetService<PlainObjectService>(), added.get());
    EXPECT_FALSE(added->IsInitialized());
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
