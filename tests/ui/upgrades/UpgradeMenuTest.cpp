// The upgrade menu: slots of the ship in view with prices and progress balls, the detail panel, purchases
// through the upgrade button, locked ships and the purchase helper of scripted players.
#include "tests/ui/upgrades/ScreensTestSupport.h"

namespace {

using namespace screenstest;

// The menu is not built here, so that a test can first set coins and levels and then check how the
// menu shows them from the start.
class UpgradeMenuTest : public ScreensTest {
protected:
    UpgradeMenuTest() { MakeProgression(); }

    // Collects one slot's balls in their stored order, so that a comparison checks which balls are
    // lit and not just how many.
    std::vector<bool> Balls(const MenuUi& m, int slot) const {
        std::vector<bool> out;
        for (UI_ProgressBall* b : m.balls[size_t(slot)])
            out.push_back(b->IsUpgraded());
        return out;
    }
};

struct SlotCase {
    int bought;  // levels already bought of the first slot's upgrade
    int coins;
    // The text on the slot, not a number, because an upgrade with no step left reads MAX.
    std::string price;
    std::vector<bool> balls;
    // False for a maxed upgrade too, however many coins there are.
    bool affordable;
};

class SlotTable : public UpgradeMenuTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotTable, ASlotShowsThePriceOrMaxAndOneBallPerLevelBought) {
    const SlotCase& c = GetParam();
    Upgrade* damage = skins->GetSkin(0)->bulletDamage.Get();
    // Level is the index of the last step bought, with -1 for none. A `bought` of 0 gives -1, and
    // 5 gives 4, the last level.
    damage->Initialize(c.bought - 1);
    wallet->currency = c.coins;
    MenuUi m = BuildMenu();
    // Three frames are enough for the menu to finish starting; the next test checks IsStarting
    // after the same wait.
    h.Step(3);
    EXPECT_EQ(m.slots[0]->GetUpgrade(), damage);
    EXPECT_EQ(m.prices[0]->GetText(), c.price);
    EXPECT_EQ(Balls(m, 0), c.balls);
    EXPECT_EQ(m.prices[0]->color, c.affordable ? m.slots[0]->defaultGradient : m.slots[0]->redGradient);
    EXPECT_EQ(m.slots[0]->Glow().showHighlight, c.affordable);
}

// The price starts at 60 and doubles with each level bought, so the second step costs 120 and the
// fifth 60 * 16 = 960. Coins equal to the price are enough (60 and 120), one coin less is not
// (959), and at the maximum even 99999 coins leave the slot without a highlight.
INSTANTIATE_TEST_SUITE_P(Levels, SlotTable,
                         ::testing::Values(SlotCase{0, 0, "60", {false, false, false, false, false}, false},
                                           SlotCase{0, 60, "60", {false, false, false, false, false}, true},
                                           SlotCase{1, 120, "120", {true, false, false, false, false}, true},
                                           SlotCase{4, 959, "960", {true, true, true, true, false}, false},
                                           SlotCase{5, 99999, "MAX", {true, true, true, true, true}, false}));

TEST_F(UpgradeMenuTest, TheMenuShowsTheSelectedSkinsUpgradesInOrderAndSelectsTheFirst) {
    MenuUi m = BuildMenu();
    h.Step(3);
    ASSERT_EQ(m.slots.size(), 3u);
    EXPECT_EQ(m.slots[0]->GetUpgrade()->nameInternal, "damage0");
    EXPECT_EQ(m.slots[1]->GetUpgrade()->nameInternal, "speed0");
    EXPECT_EQ(m.slots[2]->GetUpgrade()->nameInternal, "lives0");
    EXPECT_EQ(m.slots[0]->icon->sprite, "heart");
    // Nothing has been tapped yet: the menu makes this first selection itself, and the title,
    // description and cost below are filled by it.
    EXPECT_EQ(m.menu->SelectedUpgrade(), m.slots[0]);
    EXPECT_TRUE(m.outlines[0]->ActiveSelf());
    EXPECT_EQ(m.title->GetText(), "damage0 title");
    EXPECT_EQ(m.description->GetText(), "damage0 description");
    EXPECT_EQ(m.cost->GetText(), "60");
    EXPECT_FALSE(m.menu->IsStarting());
}

TEST_F(UpgradeMenuTest, SelectingASlotMovesTheOutlineAndSelectingItAgainChangesNothing) {
    wallet->currency = 1000;
    MenuUi m = BuildMenu();
    h.Step(3);
    ui.Tap(SlotCentre(2));
    EXPECT_EQ(m.menu->SelectedUpgrade(), m.slots[2]);
    EXPECT_FALSE(m.outlines[0]->ActiveSelf());
    EXPECT_TRUE(m.outlines[2]->ActiveSelf());
    EXPECT_EQ(m.title->GetText(), "lives0 title");
    EXPECT_EQ(m.cost->GetText(), "100");

    // A marker that any refresh of the detail panel would overwrite. If it survives the second
    // tap, the slot was recognised as already selected.
    m.title->SetText("untouched");
    ui.Tap(SlotCentre(2));
    // Also rules out that a second tap toggles the selection off.
    EXPECT_TRUE(m.outlines[2]->ActiveSelf());
    EXPECT_EQ(m.title->GetText(), "untouched");
}

TEST_F(UpgradeMenuTest, TheUpgradeButtonBuysTheSelectedUpgradeAndRefreshesEverySlot) {
    wallet->currency = 170;  // all three affordable; after the lives, only the speed (50)
    MenuUi m = BuildMenu();
    h.Step(3);
    EXPECT_TRUE(m.menu->HaveUpgradesToPurchase());
    ui.Tap(SlotCentre(2));
    // The upgrade button and its disabled twin trade places depending on whether the selected
    // upgrade can be paid for.
    EXPECT_TRUE(m.upgradeButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m.disabledButton->ActiveSelf());
    ui.Tap(UPGRADE_BUTTON);

    Upgrade* lives = m.slots[2]->GetUpgrade();
    // The first step takes the level from -1 to 0.
    EXPECT_EQ(lives->Level(), 0);
    // The lives cost 100, so 170 - 100 = 70 remain, which still covers the damage at 60 and the
    // speed at 50.
    EXPECT_EQ(wallet->currency, 70);
    // A purchase also stores the new balance; the fallback of -1 would reveal a missing key.
    EXPECT_EQ(preferences.GetInt("Currency", -1), 70);
    EXPECT_EQ(m.prices[2]->GetText(), "200");
    EXPECT_EQ(Balls(m, 2), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(m.cost->GetText(), "200");
    // The lives' next step (200) is out of reach.
    EXPECT_FALSE(m.upgradeButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m.disabledButton->ActiveSelf());
    EXPECT_FALSE(m.slots[2]->Glow().showHighlight);
    // This slot is not the selected one, yet its highlight has to match the new balance as well.
    EXPECT_TRUE(m.slots[0]->Glow().showHighlight);
    EXPECT_TRUE(m.menu->HaveUpgradesToPurchase()) << "damage (60) and speed (50) are still affordable";

    // Writing to the wallet directly involves no purchase, so the slots are refreshed by hand
    // before the menu is asked. With 55 coins only the speed (50) is in reach, and the answer is
    // true from two affordable upgrades on.
    wallet->currency = 55;
    for (UpgradeUI* s : m.slots)
        s->RefreshUpgradeHighlight();
    EXPECT_FALSE(m.menu->HaveUpgradesToPurchase()) << "one affordable upgrade is not enough";
}

TEST_F(UpgradeMenuTest, APurchaseThatCannotBePaidChangesNothing) {
    wallet->currency = 59;
    MenuUi m = BuildMenu();
    h.Step(3);
    // Called directly, past the button that would be disabled, to show that Purchase checks the
    // balance itself. The 59 coins are one short of the price.
    m.menu->Purchase();
    EXPECT_EQ(m.slots[0]->GetUpgrade()->Level(), -1);
    EXPECT_EQ(wallet->currency, 59);
    // A missing key proves that nothing was saved, not even an unchanged balance.
    EXPECT_FALSE(preferences.HasKey("Currency"));
    EXPECT_EQ(m.prices[0]->GetText(), "60");
}

TEST_F(UpgradeMenuTest, BuyingTheLastStepShowsMaxAllBallsAndTheMaxedButton) {
    Upgrade* damage = skins->GetSkin(0)->bulletDamage.Get();
    // Level 3 means four steps bought, which leaves exactly one, at 960.
    damage->Initialize(3);
    wallet->currency = 960;
    MenuUi m = BuildMenu();
    h.Step(3);
    EXPECT_FALSE(m.maxedButton->ActiveSelf());
    m.menu->Purchase();
    EXPECT_EQ(damage->Level(), 4);
    EXPECT_EQ(m.prices[0]->GetText(), "MAX");
    EXPECT_EQ(Balls(m, 0), std::vector<bool>(5, true));
    EXPECT_TRUE(m.maxedButton->ActiveSelf());
    EXPECT_FALSE(m.upgradeButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(m.cost->GetText(), "960") << "a maxed upgrade leaves the last price as it was";
}

TEST_F(UpgradeMenuTest, ALockedShipShowsTheGetShipPanelInsteadOfTheUpgrades) {
    MenuUi m = BuildMenu();
    h.Step(3);
    EXPECT_TRUE(m.panel->ActiveSelf());
    EXPECT_FALSE(m.getShipPanel->ActiveSelf());
    // Skin 1 is the ship that unlocks[0] controls, so the two indices differ by one.
    m.menu->UpdateSelectionButton(1);
    EXPECT_FALSE(m.menu->SelectedSkinCanBeUsed());
    EXPECT_FALSE(m.panel->ActiveSelf());
    EXPECT_TRUE(m.getShipPanel->ActiveSelf());
    unlocks[0]->SetUnlocked(true);
    // The choice between the two panels is made in this call, so it is repeated after the unlock.
    m.menu->UpdateSelectionButton(1);
    EXPECT_TRUE(m.menu->SelectedSkinCanBeUsed());
    EXPECT_TRUE(m.panel->ActiveSelf());
}

// (Their warnings go to the developer log, which drops warnings.)
TEST_F(UpgradeMenuTest, ExtraUpgradesAreLeftOutAndAShipWithoutUpgradesLocksEverySlot) {
    wallet->currency = 1000;
    // Two slots for three upgrades: they are filled in the order damage, speed, lives, so the
    // lives find no place.
    MenuUi two = BuildMenu(2);
    h.Step(3);
    EXPECT_EQ(two.slots[0]->GetUpgrade()->nameInternal, "damage0");
    EXPECT_EQ(two.slots[1]->GetUpgrade()->nameInternal, "speed0");

    // Taken by reference, because the menu has to see the changed entry and not a copy.
    PlayerSkin& skin = skins->playerSkins[1];
    skin.bulletDamage = nullptr;
    skin.attackSpeed = nullptr;
    skin.extraLives = nullptr;
    // Leaves a selection from the earlier ship in place, which InitializeUpgrades must clear;
    // otherwise Purchase below would act on a slot without an upgrade.
    two.menu->OnUpgradeSelected(two.slots[1]);
    two.menu->InitializeUpgrades(1);
    for (UpgradeUI* s : two.slots) {
        EXPECT_EQ(s->GetUpgrade(), nullptr);
        EXPECT_EQ(s->icon->sprite, s->lockIcon);
        EXPECT_FALSE(s->priceText->GetGameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(two.menu->SelectedUpgrade(), nullptr) << "the previous ship's selection is dropped";
    EXPECT_TRUE(two.disabledButton->ActiveSelf());
    two.menu->Purchase();  // nothing selected: nothing to buy, no fault
    EXPECT_EQ(wallet->currency, 1000);
}

TEST_F(UpgradeMenuTest, TheScriptedPurchaseBuysTheCheapestAffordableUpgrade) {
    // 120 coins pay for the speed at 50 and then the damage at 60. The 10 left buy nothing, so the
    // third call returns false and leaves the wallet alone.
    wallet->currency = 120;
    MenuUi m = BuildMenu();
    h.Step(3);
    EXPECT_TRUE(m.menu->BuyCheapestAffordableUpgrade());
    EXPECT_EQ(m.slots[1]->GetUpgrade()->Level(), 0) << "the speed at 50";
    // The helper also moves the selection to what it bought, although the first slot was selected
    // before.
    EXPECT_EQ(m.menu->SelectedUpgrade(), m.slots[1]);
    EXPECT_TRUE(m.menu->BuyCheapestAffordableUpgrade());
    EXPECT_EQ(m.slots[0]->GetUpgrade()->Level(), 0) << "then the damage at 60 (speed is now 100)";
    EXPECT_EQ(wallet->currency, 10);
    EXPECT_FALSE(m.menu->BuyCheapestAffordableUpgrade());
    EXPECT_EQ(wallet->currency, 10);
}

}  // namespace
