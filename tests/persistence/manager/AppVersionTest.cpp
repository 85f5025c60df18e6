/*
 * Checks how version text becomes numbers and how versions are ordered: parsing is lenient and
 * fills gaps with 0, and comparison goes from major to minor to patch.
 */
#include <gtest/gtest.h>

#include "src/persistence/AppVersion.h"

namespace {

TEST(AppVersionTest, ParsesWhatItCanAndLeavesTheRestZero) {
    struct Case {
        const char* text;
        int major, minor, patch;
    } cases[] = {{"1.2", 1, 2, 0}, {"1.x.3", 1, 0, 3}, {"4.5.6.7", 4, 5, 6},    {"", 0, 0, 0},
                 {"10", 10, 0, 0}, {"..9", 0, 0, 9},   {" 2 .-3.+4", 2, -3, 4}, {"99999999999.1", 0, 1, 0}};
    // Each part stands alone: 99999999999 does not fit an int and gives 0, yet the 1 after it is
    // still read. Spaces and signs are accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AppVersion v = AppVersion::FromVersionString(c.text);
        EXPECT_EQ(v.Major, c.major);
        EXPECT_EQ(v.Minor, c.minor);
        EXPECT_EQ(v.Patch, c.patch);
        EXPECT_EQ(v.Build, 0);
    }
    EXPECT_EQ(AppVersion::FromVersionString("1.2").VersionString(), "1.2.0");
}

TEST(AppVersionTest, BundleCodeAndUpgradeOrder) {
    AppVersion v = AppVersion::FromVersionString("1.2.3");
    v.Build = 4;
    // The build, 4, shows up in the bundle code but not in the version text.
    EXPECT_EQ(v.BundleCode(), 10234);
    EXPECT_EQ(v.ToString(), "1.2.3");
    EXPECT_TRUE(v.CanUpgradeTo(1, 2, 4));
    // A higher major decides at once, although minor and patch are lower; likewise 0.9.9 below is
    // refused.
    EXPECT_TRUE(v.CanUpgradeTo(2, 0, 0));
    EXPECT_TRUE(v.CanUpgradeTo(1, 3, 0));
    EXPECT_FALSE(v.CanUpgradeTo(1, 2, 3)) << "the build is ignored";
    EXPECT_FALSE(v.CanUpgradeTo(0, 9, 9));
    EXPECT_FALSE(v.CanUpgradeTo(AppVersion::FromVersionString("1.2.2")));
    EXPECT_TRUE(v.IsOlderOrSameMajor(1));
    EXPECT_FALSE(v.IsOlderOrSameMajor(0));
}

}  // namespace
