/*
 * Keeps the wallet and hands out coins through static calls that act on the controller in `i`;
 * without a live one they change nothing. Awake loads the stored wallet, SetCurrency changes it in
 * memory and passes it to the HUD, and SaveCurrency stores it. The three Spawn forms share
 * SpawnOne, then adjust the coin it has already restarted.
 */
#include "src/game/player/CurrencyController.h"

#include <algorithm>

#include "engine/platform/PlayerPreferences.h"
#include "src/core/DevLog.h"
#include "src/game/player/PlayerMatchStats.h"
#include "src/ui/UI_Currency.h"

ENGINE_REGISTER_TYPE(CurrencyController)

engine::Ref<CurrencyController> CurrencyController::i;

void CurrencyController::Awake() {
    i = this;
    currency = engine::PlayerPreferences::Shared().GetInt(CurrencySaveKey, 0);
    JoinMatchRestart();
}

int CurrencyController::Currency() {
    CurrencyController* c = i.Get();
    return c ? c->currency : 0;
}

void CurrencyController::SetCurrency(int value) {
    CurrencyController* c = i.Get();
    if (!c) return;
    c->currency = value;
    if (UI_Currency* counter = UI_Currency::i.Get()) counter->SetCurrency(value, false);
}

void CurrencyController::AddCurrency(int amount) {
    SetCurrency(Currency() + amount);
}

void CurrencyController::SaveCurrency() {
    CurrencyController* c = i.Get();
    if (!c) return;
    engine::PlayerPreferences& preferences = engine::PlayerPreferences::Shared();
    preferences.SetInt(CurrencySaveKey, c->currency);
    // At once, not at the next app pause: a crash after a saved match must not take the coins back.
    preferences.Save();
}

CurrencyPickUp* CurrencyController::SpawnOne(const engine::Vector3& pos) {
    // Counted before the template and pool checks, so the totals include coins that are never
    // shown.
    ++coinsSpawned;
    ++PlayerMatchStats::Current().coinsSpawned;
    if (!itemTemplate.IsSet()) {
        if (!reportedNoTemplate)
            DevLog::LogWarning(this, "Currency", "no coin template: coins are counted but not shown");
        reportedNoTemplate = true;
        return nullptr;
    }
    CurrencyPickUp* coin = Activate();
    if (!coin) return nullptr;
    // The position comes first because the burst started by Restart takes its starting point from
    // it.
    coin->GetTransform().SetPosition(pos);
    coin->GetGameObject().SetActive(true);
    coin->Restart();
    return coin;
}

void CurrencyController::Spawn(const engine::Vector3& pos, int count, int value) {
    CurrencyController* c = i.Get();
    if (!c) return;
    for (int k = 0; k < count; ++k) {
        // Coins without a copy still count, and a negative value adds 0 here: three coins of 5 add
        // 15.
        c->valueSpawned += std::max(0, value);
        if (CurrencyPickUp* coin = c->SpawnOne(pos)) coin->scoreOnPickUp = value;
    }
}

void CurrencyController::Spawn(const engine::Vector3& pos, int count) {
    CurrencyController* c = i.Get();
    if (!c) return;
    for (int k = 0; k < count; ++k)
        c->SpawnOne(pos);
}

void CurrencyController::Spawn(const engine::Vector3& pos, int count, float followRange) {
    CurrencyController* c = i.Get();
    if (!c) return;
    for (int k = 0; k < count; ++k) {
        if (CurrencyPickUp* coin = c->SpawnOne(pos)) {
            // Restart has just set both squares from the coin's fields, so the override must
            // follow it; it lasts until the next Restart. A follow range of 3 is stored as 9.
            coin->pickUpRangeSqr = coin->pickUpRange * coin->pickUpRange;
            coin->followRangeSqr = followRange * followRange;
        }
    }
}

void CurrencyController::Deactivate(CurrencyPickUp* pickUp) {
    if (CurrencyController* c = i.Get()) c->Deactivate(pickUp, true);
}
