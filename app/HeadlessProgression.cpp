/*
 * Feeds the progression figures into the headless run's JSON summary and carries out the purchase
 * and the win asked for on the command line. AddSummary registers a provider that reads the
 * controllers only when the summary is filled, while Commands is polled frame by frame and holds
 * back until the progression state and a wallet exist. Both take the coin count from the same
 * helper, so the purchase line and the summary agree on its source.
 */
#include "app/HeadlessProgression.h"

#include <nlohmann/json.hpp>

#include "app/MatchSummary.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/game/progression/UpgradeController.h"

using nlohmann::ordered_json;

namespace HeadlessProgression {

namespace {

// The wallet of the running match, or the stored one without a match.
int Wallet() {
    if (CurrencyController::i) return CurrencyController::Currency();
    return engine::PlayerPreferences::Shared().GetInt(CurrencyController::CurrencySaveKey, 0);
}

// AfterFrame uses the level and upgrade controllers without null checks once this has returned
// true, so a condition dropped here would have to be checked there.
bool ProgressLoaded() {
    const LevelProgression* levels = LevelProgression::Instance();
    const UpgradeController* upgrades = UpgradeController::Instance();
    return levels && levels->State() && upgrades && upgrades->State() && CurrencyController::i;
}

void Print(std::FILE* out, const ordered_json& line) {
    std::fprintf(out, "%s\n", line.dump().c_str());
    std::fflush(out);
}

}  // namespace

void AddSummary() {
    static bool added = false;
    if (added) return;
    added = true;
    MatchSummary::AddProvider([](engine::Engine&, ordered_json& out) {
        const LevelProgression* levels = LevelProgression::Instance();
        out["world"] = levels ? levels->WorldId() : 0;
        out["level"] = levels ? levels->LevelId() : 0;
        out["levels_completed"] = levels ? levels->LevelsCompleted() : 0;
        out["wallet"] = Wallet();
        const PlayerSkinsController* skins = PlayerSkinsController::Instance();
        out["skin"] = skins && skins->State() ? skins->CurrentSkin() : 0;
        // Starts as an object, so a run without upgrades prints {} and not null.
        ordered_json bought = ordered_json::object();
        if (const UpgradeController* upgrades = UpgradeController::Instance())
            for (const auto& ref : upgrades->upgrades)
                if (const Upgrade* upgrade = ref.Get()) bought[upgrade->nameInternal] = upgrade->Level();
        out["upgrades"] = bought;
    });
}

bool Commands::Pending() const {
    return (!options.buyUpgrade.empty() && !bought) || (options.winLevel && !won);
}

bool Commands::AfterFrame(std::FILE* out) {
    // True also covers waiting and having nothing left to do; only an unknown upgrade name gives
    // false.
    if (!Pending() || !ProgressLoaded()) return true;
    if (!options.buyUpgrade.empty() && !bought) {
        // Set before the lookup, so the purchase is tried once, whether or not it succeeds.
        bought = true;
        Upgrade* upgrade = UpgradeController::Instance()->Find(options.buyUpgrade);
        if (!upgrade) {
            std::fprintf(stderr, "planet-siege: --buy-upgrade: no upgrade is named '%s'\n",
                         options.buyUpgrade.c_str());
            return false;
        }
        // Read before the purchase, which can change it; a maxed upgrade reports 0.
        const int price = upgrade->IsMaxed() ? 0 : upgrade->Price();
        // A refused purchase is not a failed command: the line says bought false and the run goes
        // on.
        const bool done = upgrade->TryUpgrade();
        Print(out, {{"event", "buy_upgrade"},
                    {"upgrade", upgrade->nameInternal},
                    {"bought", done},
                    {"price", price},
                    {"level", upgrade->Level()},
                    {"wallet", Wallet()}});
    }
    // With both options set, the win follows the purchase in the same call.
    if (options.winLevel && !won) {
        won = true;
        // The match's own win (wallet, then level) when a match runs; the unlock step after it stands in
        // for the unlock screen.
        LevelProgression* levels = LevelProgression::Instance();
        const GameController* controller = BaseGameController::gameController.Get();
        if (GameplayController* gameplay = controller ? controller->gameplay.Get() : nullptr) {
            gameplay->OnWin();
        } else {
            CurrencyController::SaveCurrency();
            levels->Progress();
        }
        bool unlocked = false;
        if (UnlockableController* unlocks = UnlockableController::Instance();
            unlocks && unlocks->HasUnlockablesToUnlock())
            unlocked = unlocks->Progress();
        // The figures are read after the win and the unlock step, so they show where the progress
        // stands now.
        Print(out, {{"event", "win_level"},
                    {"world", levels->WorldId()},
                    {"level", levels->LevelId()},
                    {"levels_completed", levels->LevelsCompleted()},
                    {"unlocked", unlocked}});
    }
    return true;
}

}  // namespace HeadlessProgression
