#pragma once
// The coin wallet, kept in the platform's preference store under "Currency", and the coins dropped in the
// match. The coin pick-ups themselves (burst, follow, collect) are not built yet: a spawn request is
// counted with the value it would carry.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class CurrencyController : public engine::Component {
    ENGINE_TYPE(CurrencyController, engine::Component)
public:
    static constexpr const char* CurrencySaveKey = "Currency";
    static engine::Ref<CurrencyController> i;

    int currency = 0;
    int currencyThisRun = 0;

    // The wallet of the scene's controller (0 without one).
    static int Currency();
    static void SetCurrency(int value);
    static void AddCurrency(int amount);
    static void SaveCurrency();
    // `count` coins of `value` each at `pos`.
    static void Spawn(const engine::Vector3& pos, int count, int value);
    // `count` coins keeping their value.
    static void Spawn(const engine::Vector3& pos, int count);
    // `count` coins keeping their value, flying to the ship only from `followRange`.
    static void Spawn(const engine::Vector3& pos, int count, float followRange);

    // Coins asked for in this match, and the value of those spawned with a value.
    int CoinsSpawned() const { return coinsSpawned; }
    int ValueSpawned() const { return valueSpawned; }

    void Awake() override;
    void Start() override { currencyThisRun = 0; }

private:
    int coinsSpawned = 0;
    int valueSpawned = 0;
};
