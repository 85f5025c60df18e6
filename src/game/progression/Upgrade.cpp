#include "src/game/progression/Upgrade.h"

#include <algorithm>

#include "engine/platform/PlayerPreferences.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/progression/ProgressSaving.h"

ENGINE_REGISTER_TYPE(Upgrade)

int32_t Upgrade::Price() const {
    const int32_t next = level + 1;
    if (next < 0 || size_t(next) >= costs.size() || IsMaxed()) return 0;
    return costs[size_t(next)];
}

float Upgrade::Value() const {
    if (level < 0 || values.empty()) return defaultValue;
    return values[std::min(size_t(level), values.size() - 1)];
}

bool Upgrade::CanUpgrade() const {
    if (IsMaxed()) return false;
    return CurrencyController::Currency() >= Price();
}

bool Upgrade::TryUpgrade() {
    if (!CanUpgrade()) return false;
    CurrencyController::AddCurrency(-Price());
    level += 1;
    // Not SaveCurrency, which flushes the wallet on its own: a crash between that flush and the save's
    // would keep the payment without the level. The entry waits for the save below, whose one flush
    // writes both.
    if (CurrencyController::i)
        engine::PlayerPreferences::Shared().SetInt(CurrencyController::CurrencySaveKey,
                                                   CurrencyController::Currency());
    ProgressSaving::PersistNow("The purchase of " + (nameInternal.empty() ? Name() : nameInternal));
    return true;
}

void Upgrade::Initialize(int32_t value) {
    level = std::clamp(value, -1, UPGRADE_LEVELS - 1);
}
