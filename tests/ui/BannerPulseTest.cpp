// The shipped HUD's warning banner beats while it shows and rests once it closes: a beat cut off by a new
// warning or by the HUD being hidden never sticks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "src/effects/PulseEffect.h"
#include "src/ui/UI_Banner.h"
#include "tests/ui/HudTestSupport.h"

namespace {

using engine::SceneObject;

class BannerPulseTest : public ::testing::Test {
protected:
    BannerPulseTest() {
        engine::PlayerPreferences::SetShared(&preferences);
        hud = h.Spawn(R"({ "template": "templates/ui/hud.json" })");
        h.Step();
        banner = UI_Banner::instance.Get();
    }
    ~BannerPulseTest() override { engine::PlayerPreferences::SetShared(nullptr); }

    PulseEffect* Pulse() const { return banner->pulse.Get(); }
    float Beat() const { return Pulse()->GetTransform().LocalScale().x; }
    bool Resting() const {
        return !Pulse()->GetGameObject().ActiveSelf() && !Pulse()->isPulsing && Beat() == 1.0f &&
               banner->GetTransform().LocalScale().y == 0.0f;
    }
    // Steps until the beat is well above rest (at most a second).
    void StepToMidBeat() {
        for (int n = 0; n < 60 && Beat() < 1.05f; ++n)
            h.Step();
        ASSERT_GT(Beat(), 1.05f);
    }

    engine::PlayerPreferences preferences{""};
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    SceneObject* hud = nullptr;
    UI_Banner* banner = nullptr;
};

TEST_F(BannerPulseTest, TheWarningBeatsWhileTheBannerShowsAndRestsHiddenOnceItCloses) {
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(Pulse(), nullptr);
    EXPECT_TRUE(Resting());

    banner->ShowWarningBanner();
    float low = 10, high = 0;
    for (int n = 0; n < 100; ++n) {  // the opening and most of the hold
        h.Step();
        low = std::min(low, Beat());
        high = std::max(high, Beat());
    }
    EXPECT_TRUE(Pulse()->isPulsing);
    EXPECT_GT(high, 1.1f);
    EXPECT_LT(low, 1.02f) << "it beats, not only grows";
    h.StepSeconds(0.5f);  // past the close
    EXPECT_TRUE(Resting());
}

TEST_F(BannerPulseTest, ABeatCutOffByANewWarningOrByHidingTheHudDoesNotStick) {
    ASSERT_NE(banner, nullptr);
    banner->ShowWarningBanner();
    StepToMidBeat();
    const float mid = Beat();
    banner->ShowWarningBanner();
    EXPECT_TRUE(Pulse()->isPulsing);
    EXPECT_LT(Beat(), mid) << "the new warning beats from rest";
    EXPECT_EQ(banner->GetTransform().LocalScale().y, 0.0f);

    StepToMidBeat();
    hud->SetActive(false);
    hud->SetActive(true);
    EXPECT_TRUE(Resting());
    h.StepSeconds(3);
    EXPECT_TRUE(Resting()) << "nothing reopens it";

    banner->ShowWarningBanner();
    StepToMidBeat();
    EXPECT_TRUE(Pulse()->isPulsing);
}

}  // namespace
