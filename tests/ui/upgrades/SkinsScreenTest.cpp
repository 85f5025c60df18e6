// The skins carousel: one ship per skin on the rail, swipes, slow drags and arrows, the ship in view as the
// selected skin, locked ships, the unique power-up badge, the demonstration volleys and the showcase.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/player/PlayerShip.h"
#include "src/ui/DemoProjectile.h"
#include "src/ui/UI_PlayerSkins.h"
#include "src/ui/UI_UniquePowerUp.h"
#include "src/uikit/SetTextUI.h"
#include "tests/ui/upgrades/ScreensTestSupport.h"

namespace {

using namespace screenstest;
using engine::Vector3;

// Adds the carousel to the shared menu: a rail with one ship per skin, 50 units apart. Bringing
// ship k into view means moving the rail to x = -50 * k, which is the arithmetic behind the
// positions expected in the tests below.
class SkinsScreenTest : public ScreensTest {
protected:
    SkinsScreenTest() {
        // The catalogue comes first because both the menu and the carousel take their skins and
        // upgrades from it.
        MakeProgression();
        wallet->currency = 1000;
        m = BuildMenu();
        rail = h.Create("Rail");
        // Tests compare the hull's material with this pointer; the colour itself is not checked.
        locked = MakeAsset<engine::Material>(h, "materials/locked.json", [](engine::Material& mat) {
            mat.color = engine::Color(0.1f, 0.1f, 0.1f, 1);
        });
        SceneObject* count = h.Create("PlayMore");
        engine::ui::RectTransform::Ensure(*count);
        countText = count->AddComponent<engine::ui::Text>();
        auto* setter = count->AddComponent<SetTextUI>();
        setter->textUI = countText;
        SceneObject* leftObject = ui.Element("Left", Vector2(30, 200), Vector2(40, 40));
        SceneObject* rightObject = ui.Element("Right", Vector2(370, 200), Vector2(40, 40));
        SceneObject* badgeObject = h.Create("Badge");
        badge = badgeObject->AddComponent<UI_UniquePowerUp>();
        badge->iconAndNameDatas = {{PowerUpType::BackFire, "powerup_backfire", "Back Fire"},
                                   {PowerUpType::Piercing, "powerup_piercing", "Piercing"}};

        SceneObject* holder = h.Create("Skins");
        // Inactive until every field is set, as with the menu, so that the carousel starts with
        // its rail, arrows and templates in place.
        holder->SetActive(false);
        screen = holder->AddComponent<UI_PlayerSkins>();
        screen->moveHandle = rail;
        screen->shipsParent = rail;
        screen->lockedMaterial = locked;
        screen->playMoreToUnlockText = count;
        screen->left = leftObject->AddComponent<engine::ui::Button>();
        screen->right = rightObject->AddComponent<engine::ui::Button>();
        screen->simpleProjectile.SetPath("templates/ui/demo_shot.json");
        // The listener is attached before activation, so calls made while the carousel starts are
        // recorded too.
        screen->onShipUsable.AddListener([this](bool usable) { usableCalls.push_back(usable); });
        holder->SetActive(true);
        h.Step(3);
    }

    float RailX() const { return rail->GetTransform().LocalPosition().x; }
    void SetRailX(float x) { rail->GetTransform().SetLocalPosition(Vector3(x, 0, 0)); }
    size_t Shots() { return h.GetEngine().FindObjectsOfType<DemoProjectile>().size(); }

    // A drag from `from` to `to` (screen pixels, which are world units without a camera), released after
    // `seconds`.
    void Drag(float fromX, float toX, float seconds) {
        // At y = 20 the pointer is below the upgrade button (70 to 130), the arrows (180 to 220)
        // and the slots, so a drag presses none of them.
        engine::ui::UiInput::PointerDown(5, Vector2(fromX, 20));
        h.Step();
        // The drag is started by hand, after a frame in which the input code has registered the
        // press. The time between this call and StopDragging separates a quick swipe from a slow
        // drag.
        screen->StartDragging();
        engine::ui::UiInput::PointerMove(5, Vector2(toX, 20));
        h.StepSeconds(seconds);
        screen->StopDragging();
        engine::ui::UiInput::PointerUp(5, Vector2(toX, 20));
        h.Step();
    }

    MenuUi m;
    SceneObject* rail = nullptr;
    engine::Material* locked = nullptr;
    engine::ui::Text* countText = nullptr;
    UI_UniquePowerUp* badge = nullptr;
    UI_PlayerSkins* screen = nullptr;
    std::vector<bool> usableCalls;
};

TEST_F(SkinsScreenTest, EverySkinHasItsShipOnTheRailAndLockedShipsWearTheLockedMaterial) {
    ASSERT_EQ(screen->ships.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        PlayerShip* ship = screen->ships[size_t(k)].Get();
        ASSERT_NE(ship, nullptr);
        engine::Transform* holder = ship->GetTransform().Parent();
        ASSERT_NE(holder, nullptr);
        // Each holder is named after its offset on the rail: 0, 50 and 100.
        EXPECT_EQ(holder->GetGameObject().GetName(), "ShipHolder " + std::to_string(50 * k));
        EXPECT_EQ(holder->Parent(), &rail->GetTransform());
        EXPECT_FALSE(ship->inGameParticle->ActiveSelf()) << "no in-game jets in the menu";
        auto* hull = ship->GetGameObject().GetComponentInChildren<engine::MeshRenderer>();
        // Both directions are checked at once: ships 1 and 2 must wear the locked material and
        // ship 0 must not.
        EXPECT_EQ(hull->sharedMaterial.Get() == locked, k != 0) << k;
    }
    EXPECT_FLOAT_EQ(RailX(), 0.0f);
    EXPECT_FALSE(screen->left->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->right->GetGameObject().ActiveSelf());
}

// One row of the drag table. Rows longer than 0.5 s place the rail at railX themselves; shorter
// ones use only the pointer positions.
struct DragCase {
    const char* name;
    float fromX, toX;  // pointer
    float seconds;
    float railX;  // where a slow drag leaves the rail
    int ship;
};

class DragTable : public SkinsScreenTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTable, TheDragEndsOnTheRightShip) {
    const DragCase& c = GetParam();
    if (c.seconds > 0.5f) {
        // Slow drags: where the rail was let go decides.
        engine::ui::UiInput::PointerDown(5, Vector2(c.fromX, 20));
        h.Step();
        screen->StartDragging();
        SetRailX(c.railX);
        h.StepSeconds(c.seconds);
        // Set a second time because the carousel has been running for the whole wait; the release
        // must see exactly railX.
        SetRailX(c.railX);
        screen->StopDragging();
        engine::ui::UiInput::PointerUp(5, Vector2(c.toX, 20));
        h.Step();
    } else {
        Drag(c.fromX, c.toX, c.seconds);
    }
    EXPECT_EQ(screen->currentSkinIndex, c.ship) << c.name;
    EXPECT_EQ(skins->CurrentSkin(), c.ship) << "the ship in view is the selected skin";
}

// The slow rows divide the rail position by the spacing of 50 and round, with halves going to the
// even ship: 125 / 50 = 2.5 gives 2, 1.5 gives 2 and 0.5 gives 0. Results outside the row of ships
// are clamped: 30 lies before the first ship and stays at 0, while -175 is 3.5 ships along and
// ends at 2. A swipe right on the first ship stays there as well.
INSTANTIATE_TEST_SUITE_P(Drags, DragTable,
                         ::testing::Values(DragCase{"quick swipe left", 300, 200, 0.2f, 0, 1},
                                           DragCase{"quick swipe right from the first", 200, 300, 0.2f, 0, 0},
                                           DragCase{"slow drag to 2.5 ships", 0, 0, 1, -125, 2},
                                           DragCase{"slow drag to 1.5 ships", 0, 0, 1, -75, 2},
                                           DragCase{"slow drag to half a ship", 0, 0, 1, -25, 0},
                                           DragCase{"slow drag past the first", 0, 0, 1, 30, 0},
                                           DragCase{"slow drag past the last", 0, 0, 1, -175, 2}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the spaces and the dots in "2.5" are replaced.
                             // The cast is needed because isalnum is undefined for negative
                             // values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(SkinsScreenTest, TheRailFollowsTheDraggingPointerAndSettlesOnTheShipInView) {
    engine::ui::UiInput::PointerDown(5, Vector2(300, 20));
    h.Step();
    screen->StartDragging();
    engine::ui::UiInput::PointerMove(5, Vector2(270, 20));
    h.Step();
    // The pointer moved from 300 to 270, and the rail takes over the same -30.
    EXPECT_NEAR(RailX(), -30, 1e-3f);
    screen->StopDragging();
    engine::ui::UiInput::PointerUp(5, Vector2(270, 20));
    h.StepSeconds(2);
    EXPECT_EQ(screen->currentSkinIndex, 1) << "a quick swipe";
    EXPECT_NEAR(RailX(), -50, 0.5f);
}

TEST_F(SkinsScreenTest, ALockedShipInViewShowsThePlanetsLeftAndSwapsTheUpgradePanel) {
    screen->Next();
    EXPECT_TRUE(screen->playMoreToUnlockText->ActiveSelf());
    EXPECT_EQ(countText->GetText(), "2") << "the first unlock takes two wins";
    EXPECT_TRUE(m.getShipPanel->ActiveSelf());
    EXPECT_FALSE(m.panel->ActiveSelf());
    EXPECT_EQ(m.slots[0]->GetUpgrade()->nameInternal, "damage1");
    EXPECT_EQ(skins->CurrentSkin(), 1);
    ASSERT_FALSE(usableCalls.empty());
    EXPECT_FALSE(usableCalls.back()) << "the play button takes its error look";

    // Three wins so far: the first ship is unlocked and half the way to the power-up is done.
    unlocks[0]->SetUnlocked(true);
    // One unlock plus half of the next equals three wins at 0.5 each. What remains for the last
    // ship is one win for the power-up and two for the ship itself, hence 3.
    unlockables->LoadSaveDataWrapper(SaveDataWrapper(R"({"unlocks":["ship1"],"unlockProgression":0.5})", 0));
    screen->Next();
    EXPECT_EQ(countText->GetText(), "3") << "six wins in all, three of them made";
    // Ship 1 has been unlocked in the meantime, so coming back to it must undo what the locked
    // view changed.
    screen->Previous();
    EXPECT_FALSE(screen->playMoreToUnlockText->ActiveSelf());
    EXPECT_TRUE(usableCalls.back());
    EXPECT_TRUE(m.panel->ActiveSelf());
}

TEST_F(SkinsScreenTest, TheArrowsStepThroughTheShipsAndHideAtTheEnds) {
    ui.Tap(Vector2(370, 200));
    EXPECT_EQ(screen->currentSkinIndex, 1);
    EXPECT_TRUE(screen->left->GetGameObject().ActiveSelf());
    ui.Tap(Vector2(370, 200));
    EXPECT_EQ(screen->currentSkinIndex, 2);
    EXPECT_FALSE(screen->right->GetGameObject().ActiveSelf());
    // The right arrow is hidden by now, so the method is called directly to show that stepping
    // past the last ship does nothing.
    screen->Next();
    EXPECT_EQ(screen->currentSkinIndex, 2);
    ui.Tap(Vector2(30, 200));
    EXPECT_EQ(screen->currentSkinIndex, 1);
}

// Skins 0 and 2 have a unique power-up and skin 1 has none, so the badge has to reappear from both
// sides.
TEST_F(SkinsScreenTest, TheBadgeShowsAgainWhenASkinWithItsOwnPowerUpFollowsOneWithout) {
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    screen->Next();  // no power-up of its own
    EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
    screen->Next();
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
    screen->Previous();
    screen->Previous();
    EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
}

TEST_F(SkinsScreenTest, TheShipInViewFiresItsPatternFromEveryGunAndCyclesItsFireLevels) {
    // Volleys every 0.05 s, each 1 direction x 2 guns at level 0; shots live 0.5 s.
    EXPECT_EQ(screen->currentShotLevel, 0);
    h.StepSeconds(0.4f);
    const size_t level0 = Shots();
    EXPECT_GT(level0, 0u);
    // Two guns fire in each volley, so an odd number would mean that one gun was left out.
    EXPECT_EQ(level0 % 2, 0u);
    for (DemoProjectile* shot : h.GetEngine().FindObjectsOfType<DemoProjectile>())
        EXPECT_EQ(shot->LookLevel(), 0) << "no damage bought";
    h.StepSeconds(0.7f);
    EXPECT_EQ(screen->currentShotLevel, 1);
    // Raises the damage of the skin in view while it is firing; later shots must pick up the new
    // look. Level 2 is beyond the look table's two entries, so the look stops at index 1.
    skins->GetSkin(0)->bulletDamage->Initialize(2);
    // The wait is longer than a shot's life of 0.5 s, so each shot still flying was fired after
    // the damage changed.
    h.StepSeconds(0.6f);
    EXPECT_GT(Shots(), level0) << "two directions per gun now";
    for (DemoProjectile* shot : h.GetEngine().FindObjectsOfType<DemoProjectile>())
        EXPECT_EQ(shot->LookLevel(), 1) << "the look table has two entries";
    // About 2.2 s have passed, and both fire levels have had their turn.
    h.StepSeconds(0.5f);
    EXPECT_EQ(screen->currentShotLevel, 0) << "back to the first level after the last";
}

TEST_F(SkinsScreenTest, WhileDraggedTheCarouselNeitherFiresNorCentres) {
    // Lets the ship fire first. The second wait of 0.6 s outlasts the shots already in the air, so
    // a count of zero proves that no new ones came.
    h.StepSeconds(0.6f);
    screen->StartDragging();
    // -20 is no resting place of the rail (0, -50 or -100), so any centring would show as
    // movement.
    SetRailX(-20);
    h.StepSeconds(0.6f);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_FLOAT_EQ(RailX(), -20);
}

TEST_F(SkinsScreenTest, TheShowcaseSlidesFromTheLastShipToTheFirst) {
    // The last of three ships is at 2 * 50 = 100, so the rail starts at -100. The dragging flag is
    // raised to keep the carousel from centring and firing during the slide.
    screen->PrepareForSkinShowcase();
    EXPECT_TRUE(screen->dragging);
    EXPECT_FLOAT_EQ(RailX(), -100);
    screen->StartRoutine(screen->ShowcaseSkinsRoutine());
    // The slide is sampled three times: after 0.3 s the rail is still near the last ship, after
    // 1.3 s it is on its way, and after 1.9 s it has arrived and the dragging flag is released.
    h.StepSeconds(0.3f);
    EXPECT_TRUE(screen->dragging);
    EXPECT_LT(RailX(), -80);
    h.StepSeconds(1.0f);
    EXPECT_GT(RailX(), -100);
    EXPECT_LT(RailX(), 0);
    h.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(RailX(), 0);
    EXPECT_FALSE(screen->dragging);
}

}  // namespace
