#include "src/game/player/CurrencyController.h"

#include <algorithm>

#include "engine/platform/PlayerPreferences.h"
#include "src/game/player/PlayerMatchStats.h"

ENGINE_REGISTER_TYPE(CurrencyController)

engine::Ref<CurrencyController> CurrencyController::i;

void CurrencyController::Awake() {
    i = this;
    currency = engine::PlayerPreferences::Shared().GetInt(CurrencySaveKey, 0);
}

int CurrencyController::Currency() {
    CurrencyController* c = i.Get();
    return c ? c->currency : 0;
}

void CurrencyController::SetCurrency(int value) {
    if (CurrencyController* c = i.Get()) c->currency = value;
}

void CurrencyController::AddCurrency(int amount) {
    SetCurrency(Currency() + amount);
}

void CurrencyController::SaveCurrency() {
    if (CurrencyController* c = i.Get())
        engine::PlayerPreferences::Shared().SetInt(CurrencySaveKey, c->currency);
}

void CurrencyController::Spawn(const engine::Vector3&, int count, int value) {
    CurrencyController* c = i.Get();
    if (!c || count <= 0) return;
    c->coinsSpawned += count;
    PlayerMatchStats::Current().coinsSpawned += count;
    c->valueSpawned += count * std::max(0, value);
}

void CurrencyController::Spawn(const engine::Vector3&, int count) {
    CurrencyController* c = i.Get();
    if (!c || count <= 0) return;
    c->coinsSpawned += count;
    PlayerMatchStats::Current().coinsSpawned += count;
}

void CurrencyController::Spawn(const engine::Vector3&, int count, float) {
    CurrencyController* c = i.Get();
    if (!c || count <= 0) return;
    c->coinsSpawned += count;
    PlayerMatchStats::Current().coinsSpawned += count;
}
