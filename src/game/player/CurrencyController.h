#pragma once
// The coin pool and the wallet. The wallet is the number of coins the player owns, kept in the platform's
// preference store under "Currency"; saving it writes the store to disk at once, so coins saved before a
// crash are still there after it. `currencyThisRun` is the value collected in this match.
//
// Every spawn hands a copy out of the pool, places it, shows it and restarts it; a copy keeps the value it
// was last spawned with (its template's value when new) unless a spawn gives one.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "src/game/pools/TemplatePool.h"
#include "src/game/player/CurrencyPickUp.h"

class CurrencyController : public TemplatePool<CurrencyPickUp> {
    ENGINE_TYPE(CurrencyController, TemplatePool<CurrencyPickUp>)
public:
    static constexpr const char* CurrencySaveKey = "Currency";
    static engine::Ref<CurrencyController> i;

    int currency = 0;
    int currencyThisRun = 0;

    // The wallet of the scene's controller (0 without one).
    static int Currency();
    // Also gives the HUD's coin counter its new target.
    static void SetCurrency(int value);
    // Negative to spend.
    static void AddCurrency(int amount);
    // Stores the wallet and writes the preference store to disk.
    static void SaveCurrency();
    // `count` coins of `value` each at `pos`.
    static void Spawn(const engine::Vector3& pos, int count, int value);
    // `count` coins keeping their value.
    static void Spawn(const engine::Vector3& pos, int count);
    // `count` coins keeping their value, flying to the ship only from `followRange`.
    static void Spawn(const engine::Vector3& pos, int count, float followRange);
    // Back to the pool, hidden.
    static void Deactivate(CurrencyPickUp* pickUp);
    using TemplatePool<CurrencyPickUp>::Deactivate;

    // Coins handed out in this match, and the value of those spawned with a value.
    int CoinsSpawned() const { return coinsSpawned; }
    int ValueSpawned() const { return valueSpawned; }

    void Awake() override;
    void Start() override { currencyThisRun = 0; }

private:
    // A shown, restarted coin at `pos`, or none (no template).
    CurrencyPickUp* SpawnOne(const engine::Vector3& pos);

    int coinsSpawned = 0;
    int valueSpawned = 0;
    bool reportedNoTemplate = false;
};
