#pragma once
// The controller a boss level hands the match to. For now it records that the spawner set the boss up; the
// encounter itself comes with the bosses.
#include "engine/core/Component.h"

class BossEnemyController : public engine::Component {
    ENGINE_TYPE(BossEnemyController, engine::Component)
public:
    void SetUpBoss() { ++setUpCalls; }
    int SetUpCalls() const { return setUpCalls; }

private:
    int setUpCalls = 0;
};
