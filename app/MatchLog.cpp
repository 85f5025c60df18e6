/*
 * Follows the running match frame by frame and writes one JSON line when its outcome is first
 * known. A change of the gameplay object marks a new match; until then the reported flag keeps the
 * finished one from being logged again. Upgrade purchases are found by comparing levels between
 * calls and are added up until the next line takes them.
 */
#include "app/MatchLog.h"

#include <nlohmann/json.hpp>

#include "engine/platform/PlayerPreferences.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/PlayerController.h"
#include "src/game/progression/LevelProgression.h"
#include "src/game/progression/UpgradeController.h"

int MatchLog::UpgradeLevelsBought() {
    // Levels gained since the last look; the first look only records where each upgrade stands.
    int bought = 0;
    const UpgradeController* upgrades = UpgradeController::Instance();
    if (!upgrades || !upgrades->State()) return 0;
    for (const auto& ref : upgrades->upgrades) {
        const Upgrade* upgrade = ref.Get();
        if (!upgrade) continue;
        // emplace leaves a known entry alone, so it->second is still the old level: 2 seen before
        // and 4 now adds 2. A lower level adds nothing but becomes the new mark.
        auto [it, added] = levelsSeen.emplace(upgrade->nameInternal, upgrade->Level());
        if (!added && upgrade->Level() > it->second) bought += upgrade->Level() - it->second;
        it->second = upgrade->Level();
    }
    return bought;
}

void MatchLog::AfterFrame(std::FILE* out) {
    const GameController* controller = BaseGameController::gameController.Get();
    GameplayController* gameplay = controller ? controller->gameplay.Get() : nullptr;
    if (!gameplay) {
        // Between matches: the menu's purchases are counted as they happen, so none is missed.
        boughtBefore += UpgradeLevelsBought();
        return;
    }
    if (current.Get() != gameplay) {
        current = gameplay;
        reported = false;
        // Catches purchases made since the last frame without a match.
        boughtBefore += UpgradeLevelsBought();
        const LevelProgression* levels = LevelProgression::Instance();
        // Taken at the start, because a win can move the progress on to another level.
        level = levels ? levels->LevelId() : 0;
        world = levels ? levels->WorldId() : 0;
    }
    if (reported) return;
    // Sampled each frame, so the last known score stands if the ship is gone at the end.
    if (const PlayerController* ship = PlayerController::i.Get()) score = ship->Score();
    if (const CurrencyController* wallet = CurrencyController::i.Get()) coins = wallet->currencyThisRun;
    if (gameplay->MatchOutcome() == GameplayController::Outcome::None) return;
    reported = true;
    ++ended;
    const int wallet = CurrencyController::i ? CurrencyController::Currency()
                                             : engine::PlayerPreferences::Shared().GetInt(
                                                   CurrencyController::CurrencySaveKey, 0);
    nlohmann::ordered_json line = {{"match", ended},   {"level", level},
                                   {"world", world},   {"outcome", gameplay->HasWon() ? "win" : "loss"},
                                   {"score", score},   {"coins_collected", coins},
                                   {"wallet", wallet}, {"upgrades_bought", boughtBefore}};
    // The next line counts only what is bought from here on.
    boughtBefore = 0;
    std::fprintf(out, "%s\n", line.dump().c_str());
    std::fflush(out);
}
