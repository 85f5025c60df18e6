#include "src/game/player/PowerUpController.h"

#include "src/core/DevLog.h"

ENGINE_REGISTER_TYPE(PowerUpController)

engine::Ref<PowerUpController> PowerUpController::instance;

void PowerUpController::AddPowerUp(const PowerUpData& data) {
    extraPowerUps.push_back(data);
}

void PowerUpController::FinalizePowerUps() {
    finalPowerUpList.clear();
    for (const PowerUpData& data : basePowerUpDatas)
        if (!data.isUnique) finalPowerUpList.emplace(data.powerUpType, data);
    for (const PowerUpData& data : extraPowerUps) {
        // A skin must not add a kind the base list already gives; the base entry is kept.
        if (!finalPowerUpList.emplace(data.powerUpType, data).second)
            DevLog::LogWarning(this, "PowerUp", "the skin adds a power-up kind the match already has");
    }
    finalPowerUpTypes.clear();
    for (const auto& entry : finalPowerUpList)
        finalPowerUpTypes.push_back(entry.first);
}

const PowerUpData* PowerUpController::ManualFindPowerUpData(PowerUpType type) const {
    for (const PowerUpData& data : basePowerUpDatas)
        if (data.powerUpType == type) return &data;
    return nullptr;
}

void PowerUpController::TrySpawnPowerUp(const engine::Vector3&) {
    ++spawnRequests;
}
