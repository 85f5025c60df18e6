/*
 * Checks where FloatSetting and IntSetting apply their bounds and where they hand out the raw
 * start value.
 */
#include <gtest/gtest.h>

#include "src/core/FloatSetting.h"
#include "src/core/IntSetting.h"

namespace {

TEST(SettingsTest, FloatSettingClampsStartButConvertsRaw) {
    FloatSetting s(5, 0, 3);
    EXPECT_FLOAT_EQ(s.Start(), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(s), 5);
    EXPECT_FLOAT_EQ(s.Min(), 0);
    EXPECT_FLOAT_EQ(s.Max(), 3);
    EXPECT_FLOAT_EQ(FloatSetting(-1, 0, 3).Start(), 0);
    // The position between the bounds: (1.5 - 0) / (3 - 0) = 0.5. Values outside the bounds give 0
    // or 1.
    EXPECT_FLOAT_EQ(s.GetLerp(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(s.GetLerp(9), 1);
    EXPECT_FLOAT_EQ(s.GetLerp(-9), 0);
    EXPECT_FLOAT_EQ(FloatSetting().start, 1);
}

TEST(SettingsTest, IntSettingConvertsRaw) {
    IntSetting s(9, 1, 4);
    EXPECT_EQ(static_cast<int32_t>(s), 9);
    EXPECT_EQ(s.Min(), 1);
    EXPECT_EQ(s.Max(), 4);
    EXPECT_EQ(s.Clamp(9), 4);
}

}  // namespace
