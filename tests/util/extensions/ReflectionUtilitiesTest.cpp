/*
 * Checks type lookup through the engine's registered types, through explicit module lists, and by
 * name for modules and debug options. Three classes form a chain from ReflBase to ReflMiddle to
 * ReflLeaf, and the interface joins at the middle, so each query has a type to leave out or to
 * reach by inheritance. The registrations feed the queries that take no module list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Component.h"
#include "src/util/ReflectionUtilities.h"

namespace {

// Not an engine type: it has no ENGINE_TYPE entry, so the lookup can link it to classes only after
// RegisterInterface.
class IScored {
public:
    virtual ~IScored() = default;
};

class ReflBase : public engine::Component {
    ENGINE_TYPE(ReflBase, engine::Component)
};
class ReflMiddle : public ReflBase, public IScored {
    ENGINE_TYPE(ReflMiddle, ReflBase)
};
class ReflLeaf : public ReflMiddle {
    ENGINE_TYPE(ReflLeaf, ReflMiddle)
};

}  // namespace

ENGINE_REGISTER_TYPE(ReflBase)
ENGINE_REGISTER_TYPE(ReflMiddle)
ENGINE_REGISTER_TYPE(ReflLeaf)

namespace {

bool Has(const ReflectionUtilities::TypeList& list, const engine::TypeInfo& t) {
    return std::find(list.begin(), list.end(), &t) != list.end();
}

TEST(ReflectionUtilitiesTest, SubclassesAreStrict) {
    auto subs = ReflectionUtilities::GetAllSubclasses<ReflBase>();
    EXPECT_EQ(subs.size(), 2u);
    EXPECT_TRUE(Has(subs, ReflMiddle::StaticType()));
    EXPECT_TRUE(Has(subs, ReflLeaf::StaticType()));
    // The leaf has no subclasses, and a type is not counted as its own subclass, so the list is
    // empty.
    EXPECT_TRUE(ReflectionUtilities::GetAllSubclasses<ReflLeaf>().empty());

    // ReflMiddle is left out of this module on purpose: the search covers the listed types alone,
    // so only ReflLeaf comes back although the middle class is registered.
    std::vector<TypeModule> modules{{"game", {&ReflBase::StaticType(), &ReflLeaf::StaticType()}}};
    auto inModules = ReflectionUtilities::GetAllSubclasses(modules, ReflBase::StaticType());
    EXPECT_EQ(inModules, (ReflectionUtilities::TypeList{&ReflLeaf::StaticType()}));
}

TEST(ReflectionUtilitiesTest, InterfacesIncludeTheTypeAndImplementers) {
    auto assignable = ReflectionUtilities::GetTypesWithInterface<ReflMiddle>();
    EXPECT_EQ(assignable.size(), 2u);
    EXPECT_TRUE(Has(assignable, ReflMiddle::StaticType()));

    // This check has to run before the registration below, which names only ReflMiddle. ReflLeaf
    // is then found as well because it derives from it, giving two types.
    EXPECT_TRUE(ReflectionUtilities::GetTypesWithInterface<IScored>().empty());
    ReflectionUtilities::RegisterInterface<IScored, ReflMiddle>();
    auto scored = ReflectionUtilities::GetTypesWithInterface<IScored>();
    EXPECT_EQ(scored.size(), 2u);
    EXPECT_TRUE(Has(scored, ReflLeaf::StaticType()));
}

TEST(ReflectionUtilitiesTest, ModulesAndDebugOptionsByName) {
    ReflectionUtilities::RegisterModule({"PlanetSiege.Game", {&ReflLeaf::StaticType()}});
    ReflectionUtilities::RegisterModule({"Framework", {}});
    // The search text is "Game" while the module is "PlanetSiege.Game", so part of the name is
    // enough for a match.
    auto found = ReflectionUtilities::GetAssembliesByName("Game");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "PlanetSiege.Game");
    EXPECT_TRUE(ReflectionUtilities::GetAssembliesByName("Nothing").empty());

    EXPECT_FALSE(ReflectionUtilities::GetStaticMethodFromDebugOptions("UnlockAll"));
    int calls = 0;
    ReflectionUtilities::RegisterDebugOption("UnlockAll", [&] { ++calls; });
    auto option = ReflectionUtilities::GetStaticMethodFromDebugOptions("UnlockAll");
    ASSERT_TRUE(option);
    option();
    EXPECT_EQ(calls, 1);
    // The stored lambda refers to the local counter, so the name is registered again with a null
    // function before that counter goes out of scope.
    ReflectionUtilities::RegisterDebugOption("UnlockAll", nullptr);
}

}  // namespace
