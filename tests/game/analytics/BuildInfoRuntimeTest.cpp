/*
 * Checks how the build text is put together from its fields, and which texts stand in when the
 * fields or the whole asset are absent.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "src/game/analytics/BuildInfoRuntime.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempDataFolder.h"

namespace {

TEST(BuildInfoRuntime, TellsWhetherThePipelineSetItAndKeepsEightHashCharacters) {
    engine::testing::TempDataFolder data;
    BuildInfoRuntime info;
    EXPECT_EQ(info.GetBuildInfoString(), "Build info not set.");
    info.isDataSet = true;
    info.gitCommitHash = "0123456789abcdef";
    const std::string text = info.GetBuildInfoString();
    EXPECT_TRUE(text.starts_with("A")) << text;
    // The sixteen-character hash is cut to its first eight.
    EXPECT_TRUE(text.ends_with("-01234567")) << text;
    // A hash shorter than eight characters is kept whole.
    info.gitCommitHash = "abc";
    EXPECT_TRUE(info.GetBuildInfoString().ends_with("-abc"));
    // There is no Android here: the bridge records the call and fails.
    EXPECT_THROW(BuildInfoRuntime::GetSDKLevel(), std::runtime_error);
    EXPECT_FALSE(data.RecordedCalls("AndroidBridge").empty());
}

TEST(BuildInfoRuntime, WithoutTheAssetTheTextIsNotAvailable) {
    engine::testing::FrameHarness h;  // the fixtures hold no build information
    // The lookup is static, so it is reset first to keep an earlier test's state out of the
    // result.
    BuildInfoRuntime::Reset();
    EXPECT_EQ(BuildInfoRuntime::BuildInfoString(), "N/A");
}

}  // namespace
