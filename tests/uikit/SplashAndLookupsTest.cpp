/*
 * Tests the splash screen's fade and the tables that turn a value or key into a sprite name. The
 * splash tests build a logo with one child segment, start a fade through the static call or the
 * object itself, and step frames while reading alpha, activity and the static instance. The lookup
 * tests step no frames and compare the returned names directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/ui/Image.h"
#include "src/uikit/AtlasLookups.h"
#include "src/uikit/HideSplashScreenOnSceneLoaded.h"
#include "src/uikit/SplashScreenFade.h"
#include "src/uikit/SpriteLookups.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Color;

class SplashTest : public ::testing::Test {
protected:
    SplashScreenFade* Splash(float fadeLength = 0.5f) {
        engine::SceneObject* obj = h.Create("Splash");
        logo = obj->AddComponent<engine::ui::Image>();
        // Three different channel values, so a fade that touched more than alpha would show.
        logo->color = Color(1, 0.5f, 0.25f, 1);
        engine::SceneObject* part = h.Create("Segment", &obj->GetTransform());
        segment = part->AddComponent<engine::ui::Image>();
        auto* splash = obj->AddComponent<SplashScreenFade>();
        splash->fadeLength = fadeLength;
        splash->logo = logo;
        splash->splashSegments = {engine::Ref<engine::ui::Image>(segment)};
        return splash;
    }
    engine::testing::FrameHarness h;
    engine::ui::Image* logo = nullptr;
    engine::ui::Image* segment = nullptr;
};

TEST_F(SplashTest, FadingWithoutASplashDoesNothing) {
    EXPECT_FALSE(SplashScreenFade::HasInstance());
    SplashScreenFade::FadeOutScreen();
    h.Step();
}

TEST_F(SplashTest, TheSplashFadesOverItsLengthAndIsGoneAfterwards) {
    SplashScreenFade* splash = Splash(0.5f);
    h.Step();
    ASSERT_EQ(SplashScreenFade::Instance(), splash);
    SplashScreenFade::FadeOutScreen();
    EXPECT_TRUE(splash->IsFading());
    h.Step(14);  // a quarter of a second
    // Fourteen frames are 0.233 s, which alone would leave alpha near 0.53; the fade also advances
    // in the call that starts it, making 15 / 60 = 0.25 s of 0.5 s and alpha 0.5.
    EXPECT_NEAR(logo->color.a, 0.5f, 0.02f);
    EXPECT_EQ(segment->color.a, logo->color.a);
    EXPECT_EQ(Color(logo->color.r, logo->color.g, logo->color.b, 1), Color(1, 0.5f, 0.25f, 1))
        << "only alpha";
    EXPECT_FALSE(splash->didFadeOut);

    // Past the end of the fade the splash object is gone, so splash, logo and segment must not be
    // read from here on.
    h.StepSeconds(0.3f);
    EXPECT_FALSE(SplashScreenFade::HasInstance());
    SplashScreenFade::FadeOutScreen();  // nothing left to fade
    h.Step();
}

TEST_F(SplashTest, AKeptSplashIsDeactivatedAndFadesOnlyOnce) {
    SplashScreenFade* splash = Splash(0.2f);
    splash->destroyWhenDone = false;
    splash->FadeOut();
    h.StepSeconds(0.3f);
    EXPECT_TRUE(splash->didFadeOut);
    EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
    EXPECT_EQ(logo->color.a, 0);
    EXPECT_EQ(SplashScreenFade::Instance(), splash);

    // Undoes the visible result of the first fade; as didFadeOut stays set, the second call leaves
    // alpha at 1.
    splash->GetGameObject().SetActive(true);
    logo->color.a = 1;
    splash->FadeOut();
    h.StepSeconds(0.3f);
    EXPECT_EQ(logo->color.a, 1);
}

TEST_F(SplashTest, TheSplashSurvivesSceneLoadsAndALoadedSceneHidesItAfterASecond) {
    SplashScreenFade* splash = Splash();
    h.LoadSceneText(
        R"({ "objects": [ { "name": "Menu", "components": [ { "type": "HideSplashScreenOnSceneLoaded" } ] } ] })");
    ASSERT_EQ(SplashScreenFade::Instance(), splash);
    // 54 frames are 0.9 s, still short of the second; the 8 below bring it to about 1.03 s.
    h.Step(54);
    EXPECT_TRUE(splash->GetGameObject().ActiveSelf());
    h.Step(8);
    EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
    EXPECT_EQ(logo->color.a, 1) << "hidden, not faded";
}

TEST(SpriteLookupsTest, AValueGetsTheSpriteOfTheLargestKeyNotAboveIt) {
    engine::testing::FrameHarness h;
    auto* lookups = h.GetEngine().Assets().Load<SpriteLookups>("uikit/planet_sprites.json");
    ASSERT_NE(lookups, nullptr);
    // The pairs sit on both sides of a key: 9 still gets the sprite of 0, 10 already gets the next
    // one.
    const std::pair<int, std::string> cases[] = {
        {-1, "circle"},    {0, "planet_a"},   {9, "planet_a"},
        {10, "planet_b2"}, {19, "planet_b2"}, {99, "planet_c"},
    };
    for (const auto& [value, sprite] : cases)
        EXPECT_EQ(lookups->Get(value), sprite) << value;
    lookups->UpdatePreview();
    EXPECT_EQ(lookups->preview, "planet_b2");

    SpriteLookups empty;
    empty.defaultTexture = "none";
    EXPECT_EQ(empty.Get(5), "none");
}

TEST(AtlasLookupsTest, KeysFindTheFirstListedCharacterAndTheAtlasFillsInMissingOnes) {
    SpriteCharacterAtlas atlas;
    atlas.characters = {"coin", "gem", "heart"};
    AtlasLookups lookups;
    lookups.lookups = {AtlasLookup("Currency", "coin"), AtlasLookup("Premium", "gem"),
                       AtlasLookup("Currency", "heart")};
    EXPECT_EQ(lookups.Get("Currency"), "coin");
    EXPECT_EQ(lookups.Get("currency"), "") << "keys compare exactly";
    EXPECT_EQ(lookups.Get("Lives"), "");

    // Takes heart out of the lookups, leaving it the one atlas character without an entry. The
    // first fill with an atlas set adds it under an empty key, the second adds nothing.
    lookups.lookups.pop_back();
    lookups.AddAllFromAtlas();  // no atlas yet
    EXPECT_EQ(lookups.lookups.size(), 2u);
    lookups.atlas = &atlas;
    lookups.AddAllFromAtlas();
    lookups.AddAllFromAtlas();
    ASSERT_EQ(lookups.lookups.size(), 3u);
    EXPECT_EQ(lookups.lookups[2].Key(), "");
    EXPECT_EQ(lookups.lookups[2].Value(), "heart");
    EXPECT_EQ(lookups.Keys(), (std::vector<std::string>{"Currency", "Premium", ""}));

    lookups.previewValue = "Premium";
    lookups.UpdatePreview();
    EXPECT_EQ(lookups.preview, "gem");
    // A value the atlas does not list gives an empty preview, even though its key is in the
    // lookups.
    lookups.lookups[1] = AtlasLookup("Premium", "missing");
    lookups.UpdatePreview();
    EXPECT_EQ(lookups.preview, "");
}

}  // namespace
