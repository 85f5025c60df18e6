// Coins from spawn to collection, the values copies keep through the pool, and the wallet in the
// preference store across a reopen.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "src/game/player/CurrencyController.h"
#include "src/ui/UI_Currency.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

class CurrencyTest : public PlayerTest {
protected:
    CurrencyTest() {
        coins = h.Add<CurrencyController>("Coins");
        SceneObject* coin = h.Create("CoinTemplate");
        coin->SetActive(false);
        coin->AddComponent<CurrencyPickUp>();
        coins->itemTemplate.SetOriginal(coin);
    }

    // The one coin out of the pool.
    CurrencyPickUp* Out() {
        const auto out = h.GetEngine().FindObjectsOfType<CurrencyPickUp>();
        return out.size() == 1 ? out[0] : nullptr;
    }
    static float DistanceToShip(const CurrencyPickUp* coin, const Ship& s) {
        return Vec::Distance(coin->GetTransform().Position(), s.object->GetTransform().Position());
    }

    CurrencyController* coins = nullptr;
};

TEST_F(CurrencyTest, ACoinOnTheShipIsCollectedOnlyAfterItsDelayIntoTheRunAndTheWallet) {
    auto* counter = h.Add<UI_Currency>("CoinCounter");
    Ship s = MakeShip();
    h.Step();
    CurrencyController::Spawn(s.object->GetTransform().Position(), 1, 7);
    CurrencyPickUp* coin = Out();
    ASSERT_NE(coin, nullptr);
    coin->horizontalForce = 0;  // it bursts straight up and lands where it fell
    h.StepSeconds(1.9f);
    EXPECT_EQ(coins->ActiveCount(), 1);
    EXPECT_EQ(coins->currencyThisRun, 0);
    h.StepSeconds(0.2f);
    EXPECT_EQ(coins->ActiveCount(), 0);
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(coins->currencyThisRun, 7);
    EXPECT_EQ(CurrencyController::Currency(), 7);
    EXPECT_EQ(counter->targetCurrency, 7);
    EXPECT_GT(counter->currentCurrency, 0);  // it counts up to it
    h.Step(60);
    EXPECT_FLOAT_EQ(counter->currentCurrency, 7);
}

TEST_F(CurrencyTest, TheBurstHopsOutAndLandsOnTheSurfaceWithinItsReach) {
    h.Step();
    const Vector3 fall = Surface(Vector3(1, 1, 0));
    CurrencyController::Spawn(fall, 1, 1);
    CurrencyPickUp* coin = Out();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->IsBursting());
    h.StepSeconds(1);
    EXPECT_GT(Vec::Magnitude(coin->GetTransform().Position()), RADIUS + 1.5f);  // the top of the hop
    h.StepSeconds(1.05f);
    EXPECT_FALSE(coin->IsBursting());
    const Vector3 landed = coin->GetTransform().Position();
    EXPECT_NEAR(Vec::Magnitude(landed), RADIUS, 1e-3f);
    EXPECT_LE(Vec::Distance(landed, fall), coin->horizontalForce + 1e-3f);
    ExpectVec(coin->GetTransform().Up(), Vec::Normalized(landed));
}

TEST_F(CurrencyTest, OnceInFollowRangeACoinChasesTheShipAnywhereFasterTheFartherItIs) {
    Ship s = MakeShip();
    h.Step();
    CurrencyController::Spawn(Surface(Vector3(0.15f, 1, 0)), 1, 1);  // about 7.5 units from the ship
    CurrencyPickUp* coin = Out();
    ASSERT_NE(coin, nullptr);
    coin->horizontalForce = 0;
    h.StepSeconds(2.05f);
    ASSERT_TRUE(coin->playerWasInRange);
    // The ship jumps far away: the coin keeps coming, at the top speed of 10 units a second.
    s.controller->SetPosition(Surface(Vector3(0, 1, 1)));
    h.Step();
    const float before = DistanceToShip(coin, s);
    ASSERT_GT(before, 30);
    h.Step(6);
    EXPECT_NEAR(before - DistanceToShip(coin, s), 1.0f, 1e-2f);
    // Near the ship it slows: at half the follow range the speed is 1 + 9 / 4 units a second.
    while (DistanceToShip(coin, s) > 5)
        h.Step();
    const float near = DistanceToShip(coin, s);
    h.Step();
    const float speed = (near - DistanceToShip(coin, s)) * 60;
    EXPECT_NEAR(speed, 1 + 9 * (near * near) / 100, 0.1f);
    h.StepSeconds(2);
    EXPECT_EQ(coins->ActiveCount(), 0);
    EXPECT_EQ(coins->currencyThisRun, 1);
}

TEST_F(CurrencyTest, ACoinOutOfFollowRangeStaysAndABonusCoinMustBeDrivenOver) {
    Ship s = MakeShip();
    h.Step();
    CurrencyController::Spawn(Surface(Vector3(0.3f, 1, 0)), 1, 1);      // about 15 units away
    CurrencyController::Spawn(Surface(Vector3(0, 1, 0.06f)), 1, 0.1f);  // a bonus coin 3 units away
    const auto out = h.GetEngine().FindObjectsOfType<CurrencyPickUp>();
    ASSERT_EQ(out.size(), 2u);
    for (CurrencyPickUp* coin : out)
        coin->horizontalForce = 0;
    h.StepSeconds(2.5f);
    const Vector3 far = out[0]->GetTransform().Position();
    const Vector3 bonus = out[1]->GetTransform().Position();
    h.StepSeconds(2);
    ExpectVec(out[0]->GetTransform().Position(), far);
    ExpectVec(out[1]->GetTransform().Position(), bonus);
    EXPECT_FALSE(out[1]->playerWasInRange);
    // Driven over, it is collected with the value it kept (the template's).
    s.controller->SetPosition(bonus);
    h.Step(2);
    EXPECT_EQ(coins->ActiveCount(), 1);
    EXPECT_EQ(coins->currencyThisRun, 10);
}

TEST_F(CurrencyTest, ReusedCopiesKeepTheirLastValueAndTheirWishToFollow) {
    MakeShip();
    h.Step();
    CurrencyController::Spawn(Surface(Vector3(0, 1, 0.1f)), 1, 3);  // 5 units away: it comes to the ship
    CurrencyPickUp* coin = Out();
    ASSERT_NE(coin, nullptr);
    coin->horizontalForce = 0;
    h.StepSeconds(4);
    ASSERT_EQ(coins->currencyThisRun, 3);
    ASSERT_TRUE(coin->playerWasInRange);

    // The same copy again, as a bonus coin far out of its range: it keeps the value of 3 and flies to the
    // ship as soon as its delay is over, since it had followed before.
    CurrencyController::Spawn(Surface(Vector3(0, 1, 0.3f)), 1, 0.1f);
    ASSERT_EQ(Out(), coin);
    EXPECT_EQ(coin->scoreOnPickUp, 3);
    h.StepSeconds(4);
    EXPECT_EQ(coins->currencyThisRun, 6);

    // A new copy without a value has its template's.
    CurrencyController::Spawn(Surface(Vector3(0, 1, 0.3f)), 2);
    int values = 0;
    for (CurrencyPickUp* c : h.GetEngine().FindObjectsOfType<CurrencyPickUp>())
        values += c->scoreOnPickUp;
    EXPECT_EQ(values, 3 + 10);
}

TEST_F(CurrencyTest, CoinsCollectedByADeadShipCountForTheRunButNotTheWallet) {
    Ship s = MakeShip();
    h.Step();
    s.controller->TakeDamage(1000, "Enemy Projectile");
    ASSERT_FALSE(s.controller->IsAlive());
    CurrencyController::Spawn(s.object->GetTransform().Position(), 1, 5);
    Out()->horizontalForce = 0;
    h.StepSeconds(2.1f);
    EXPECT_EQ(coins->currencyThisRun, 5);
    EXPECT_EQ(CurrencyController::Currency(), 0);
}

TEST_F(CurrencyTest, WithoutATemplateSpawnsAreCountedAndNothingIsShown) {
    coins->itemTemplate = {};
    CurrencyController::Spawn(Vector3(0, RADIUS, 0), 3, 2);
    EXPECT_EQ(coins->CoinsSpawned(), 3);
    EXPECT_EQ(coins->ValueSpawned(), 6);
    EXPECT_EQ(coins->ActiveCount(), 0);
}

// The wallet in a store on disk, in a folder of this test's own.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("wallet-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "prefs.sqlite").string();
    }
    ~WalletTest() override {
        PlayerPreferences::SetShared(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(WalletTest, ASavedWalletIsOnDiskAtOnceAndAFirstLaunchStartsAtZero) {
    {
        PlayerPreferences preferences(path);
        PlayerPreferences::SetShared(&preferences);
        engine::testing::FrameHarness h;
        h.Add<CurrencyController>("Coins");
        EXPECT_EQ(CurrencyController::Currency(), 0);
        CurrencyController::AddCurrency(25);
        CurrencyController::SaveCurrency();
        // Coins after the save are not written until the next one.
        CurrencyController::AddCurrency(5);
        // The process ends here without any further save (a crash): the store is simply dropped.
        PlayerPreferences::SetShared(nullptr);
    }
    PlayerPreferences reopened(path);
    PlayerPreferences::SetShared(&reopened);
    engine::testing::FrameHarness h;
    h.Add<CurrencyController>("Coins");
    EXPECT_EQ(CurrencyController::Currency(), 25);
    CurrencyController::AddCurrency(-10);  // spending
    EXPECT_EQ(CurrencyController::Currency(), 15);
}

}  // namespace
