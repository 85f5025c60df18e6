/*
 * Checks how wins turn into unlocked items. Each win adds a step to a running progress, and when
 * that reaches 1 the first locked item in list order is unlocked and the remainder is kept. The
 * unlocked flag sits on the items themselves, while the controller's state holds the progress and
 * the stored names, so the tests look at both. Progress needs that state, created new or loaded,
 * but the queries about the list work without it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/game/progression/UnlockableController.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using progressiontest::MakeAsset;
using progressiontest::Stored;

class UnlockableTest : public ::testing::Test {
protected:
    // Creates the items first, since the controller refers to them, and lists them in index order,
    // which is also the order of unlocking. The default step of 0.25 makes one item cost four
    // wins.
    UnlockableController* Make(int count, float step = 0.25f) {
        for (int k = 0; k < count; ++k)
            items.push_back(
                MakeAsset<Unlockable>(h, "unlockables/" + std::to_string(k) + ".json",
                                      [&](Unlockable& u) { u.nameInternal = "item" + std::to_string(k); }));
        return MakeAsset<UnlockableController>(h, "unlockables.json", [&](UnlockableController& c) {
            for (Unlockable* u : items)
                c.unlockables.emplace_back(u);
            c.unlockProgressionPerVictory = step;
        });
    }
    // One flag per item in list order, so a single comparison also proves that the other items did
    // not change.
    std::vector<bool> Unlocked() const {
        std::vector<bool> out;
        for (const Unlockable* u : items)
            out.push_back(u->IsUnlocked());
        return out;
    }

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    std::vector<Unlockable*> items;
};

TEST_F(UnlockableTest, EveryFourthWinUnlocksTheNextItemInOrder) {
    UnlockableController* c = Make(3);
    c->CreateNewSaveData();
    std::vector<bool> results;
    // The fourth win brings 0.25 four times to 1 and unlocks item 0. The fifth starts the next
    // item at 0.25.
    for (int k = 0; k < 5; ++k)
        results.push_back(c->Progress());
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(c->UnlockProgression(), 0.25f);
    EXPECT_EQ(c->GetFirstLockedUpgrade(), items[1]);
}

TEST_F(UnlockableTest, AStepThatDoesNotDivideOneCarriesItsRemainder) {
    UnlockableController* c = Make(2, 0.4f);
    c->CreateNewSaveData();
    std::vector<float> progress;
    std::vector<bool> results;
    // The progress runs 0.4, 0.8, 1.2. The third win unlocks an item and leaves 0.2, where a reset
    // to zero would lose part of a win.
    for (int k = 0; k < 3; ++k) {
        results.push_back(c->Progress());
        progress.push_back(c->UnlockProgression());
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    EXPECT_NEAR(progress[0], 0.4f, 1e-6);
    EXPECT_NEAR(progress[1], 0.8f, 1e-6);
    EXPECT_NEAR(progress[2], 0.2f, 1e-6);
}

TEST_F(UnlockableTest, WithEverythingUnlockedAWinChangesNothing) {
    UnlockableController* c = Make(1);
    c->CreateNewSaveData();
    // Four wins of 0.25 unlock the single item, so the next win has nothing left to work towards.
    for (int k = 0; k < 4; ++k)
        c->Progress();
    ASSERT_FALSE(c->HasUnlockablesToUnlock());
    const float before = c->UnlockProgression();
    EXPECT_FALSE(c->Progress());
    EXPECT_EQ(c->UnlockProgression(), before);
    EXPECT_EQ(c->GetFirstLockedUpgrade(), nullptr);

    UnlockableController* empty = MakeAsset<UnlockableController>(h, "empty.json");
    empty->CreateNewSaveData();
    EXPECT_FALSE(empty->Progress());
    EXPECT_EQ(empty->GetLastUnlockable(), nullptr);
}

TEST_F(UnlockableTest, AWinBeforeTheProgressIsLoadedIsRefused) {
    // With a step of 1 a single win would unlock the item, so the refusal can only come from the
    // missing state.
    UnlockableController* c = Make(1, 1);
    EXPECT_FALSE(c->Progress());
    EXPECT_EQ(c->State(), nullptr);
    EXPECT_FALSE(items[0]->IsUnlocked());
}

// Null has two meanings here: nothing is unlocked yet, or no locked item is left to look in front
// of.
TEST_F(UnlockableTest, TheLastUnlockableIsTheOneBeforeTheFirstLocked) {
    UnlockableController* c = Make(3);
    EXPECT_EQ(c->GetLastUnlockable(), nullptr) << "the first is locked";
    items[0]->SetUnlocked(true);
    EXPECT_EQ(c->GetLastUnlockable(), items[0]);
    items[1]->SetUnlocked(true);
    EXPECT_EQ(c->GetLastUnlockable(), items[1]);
    items[2]->SetUnlocked(true);
    EXPECT_EQ(c->GetLastUnlockable(), nullptr) << "all unlocked";
}

TEST_F(UnlockableTest, PlanetsNeededCountFromNoProgress) {
    UnlockableController* c = Make(5);
    Unlockable stranger;
    // Four wins per item at 0.25 give 4 for the first and 12 for the third. An item outside the
    // list gets the count for the five listed ones, 20.
    EXPECT_EQ(c->GetPlanetCountNeeded(items[0]), 4);
    EXPECT_EQ(c->GetPlanetCountNeeded(items[2]), 12);
    EXPECT_EQ(c->GetPlanetCountNeeded(&stranger), 20) << "not listed: the whole catalogue";
    items[0]->SetUnlocked(true);
    EXPECT_EQ(c->GetPlanetCountNeeded(items[2]), 12) << "whatever has been reached";
    c->unlockProgressionPerVictory = 0.4f;
    EXPECT_EQ(c->GetPlanetCountNeeded(items[1]), 5);  // 0.4 0.8 1.2* 0.6 1.0*
}

TEST_F(UnlockableTest, PlanetsNeededWithAStepThatNeverGetsThereIsMinusOne) {
    UnlockableController* c = Make(2);
    // Zero stands still and a negative step moves away from 1. In float arithmetic, steps of 1e-9
    // stop changing the sum at 0.03125, so a plain loop that adds until it reaches 1 would not
    // end.
    for (float step : {0.0f, -0.25f, 1e-9f}) {
        c->unlockProgressionPerVictory = step;
        EXPECT_EQ(c->GetPlanetCountNeeded(items[1]), -1) << step;
    }
}

TEST_F(UnlockableTest, LoadingMarksStoredNamesAndKeepsUnknownOnes) {
    UnlockableController* c = Make(3);
    EXPECT_EQ(c->SaveDataKey(), "Unlockables");
    EXPECT_EQ(c->SaveDataVersion(), 0);
    // The stored list holds a repeated name and one that no item has. Both stay in the next save,
    // and just item1 is marked.
    c->LoadSaveDataWrapper(Stored(R"({"unlocks":["item1","gone","item1"],"unlockProgression":0.5})"));
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(c->UnlockProgression(), 0.5f);
    items[0]->SetUnlocked(true);
    // A newly unlocked item is added behind the stored names, so their order does not change.
    EXPECT_EQ(c->GetSaveData(), R"({"unlocks":["item1","gone","item1","item0"],"unlockProgression":0.5})");
    EXPECT_EQ(c->GetSaveData(), R"({"unlocks":["item1","gone","item1","item0"],"unlockProgression":0.5})")
        << "saving again adds nothing";
}

TEST_F(UnlockableTest, LoadingTheAssetsLocksEverythingAgain) {
    UnlockableController* c = Make(2);
    c->CreateNewSaveData();
    EXPECT_EQ(c->GetSaveData(), R"({"unlocks":[],"unlockProgression":0.0})");
    items[0]->SetUnlocked(true);
    // Each asset clears its own part when enabled: the item its unlocked flag, the controller its
    // loaded state.
    items[0]->OnEnable();
    c->OnEnable();
    EXPECT_FALSE(items[0]->IsUnlocked());
    EXPECT_EQ(c->State(), nullptr);
}

TEST_F(UnlockableTest, TwoUnlockablesOfOneNameAreReported) {
    items.push_back(MakeAsset<Unlockable>(h, "a.json", [](Unlockable& u) { u.nameInternal = "same"; }));
    items.push_back(MakeAsset<Unlockable>(h, "b.json", [](Unlockable& u) { u.nameInternal = "same"; }));
    UnlockableController* c = MakeAsset<UnlockableController>(h, "u.json", [&](UnlockableController& u) {
        for (Unlockable* item : items)
            u.unlockables.emplace_back(item);
    });
    // Nothing but enabling has happened to the controller so far, so the report comes from there.
    // Find then answers with the first of the two.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Two unlockables are named 'same'"));
    EXPECT_EQ(c->Find("same"), items[0]);
}

}  // namespace
