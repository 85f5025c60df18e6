/*
 * Tests an ordered list of named entries that can be rebuilt from a list of names while surviving
 * entries keep their order and settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/util/AutoEnum.h"

namespace {

EnumEntry Entry(std::string name, int id, bool inUse = true) {
    EnumEntry e;
    e.name = std::move(name);
    e.ID = id;
    e.inUse = inUse;
    return e;
}

TEST(AutoEnumTest, RebuildKeepsSurvivorsInOrderAndAppendsNewNames) {
    AutoEnum e;
    e.Add(Entry("B", 7, false));
    e.Add(Entry("X", 3));
    // "X" is dropped, "B" survives in first place with inUse still false, and "A" is appended. IDs
    // are then the positions in the given names, so B changes from 7 to 1 and A gets 0.
    e.RebuildFrom({"A", "B"});
    ASSERT_EQ(e.Count(), 2);
    EXPECT_EQ(e[0].name, "B");
    EXPECT_EQ(e[0].ID, 1);
    EXPECT_FALSE(e[0].inUse);
    EXPECT_EQ(e[1].name, "A");
    EXPECT_EQ(e[1].ID, 0);
    EXPECT_TRUE(e[1].inUse);

    e.RebuildFrom({});
    EXPECT_EQ(e.Count(), 0);
    AutoEnum fresh;
    fresh.RebuildFrom({"Q"});
    EXPECT_EQ(fresh[0].ID, 0);
}

TEST(AutoEnumTest, ListAccess) {
    EXPECT_EQ(EnumEntry().ID, INT_MIN);
    EXPECT_TRUE(EnumEntry().inUse);
    AutoEnum e;
    e.Add(Entry("A", 0));
    e.Add(Entry("B", 1));
    std::vector<std::string> names;
    for (const EnumEntry& entry : e)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    e[1].name = "Renamed";
    EXPECT_EQ(e[1].name, "Renamed");
    EXPECT_THROW(e[2], std::out_of_range);
    // A negative index must throw as well, not wrap round to a huge one.
    EXPECT_THROW(e[-1], std::out_of_range);
}

}  // namespace
