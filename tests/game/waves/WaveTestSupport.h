#pragma once
// A level for wave tests: the planet of the enemy tests, the game's own enemy templates, an in-memory
// preference store, an end sequence and wave indicator that record their calls, and turrets made in code.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/game/enemies/AsteroidEnemy.h"
#include "src/game/enemies/MineEnemy.h"
#include "src/game/enemies/SmallAsteroidEnemy.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/enemies/TurretEnemy.h"
#include "src/game/frame/EndSequence.h"
#include "src/ui/WaveIndicatorUI.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace wavetest {

class WaveScene : public enemytest::EnemyScene {
public:
    explicit WaveScene(const std::string& prefsPath = "")
        : EnemyScene(PS_ASSETS_DIR), preferences(prefsPath) {
        engine::PlayerPreferences::SetShared(&preferences);
        end = h.Add<EndSequence>("EndSequence");
        indicator = h.Add<WaveIndicatorUI>("WaveIndicator");
    }
    ~WaveScene() { engine::PlayerPreferences::SetShared(nullptr); }

    // A turret rising at `wave` that is up and hurtable a frame after it.
    TurretEnemy* AddTurret(int32_t wave) {
        engine::SceneObject* o = h.Create("Turret" + std::to_string(wave));
        o->GetTransform().SetPosition(engine::Vector3(0, enemytest::RADIUS, 0));
        auto* t = o->AddComponent<TurretEnemy>();
        t->waveToActivate = wave;
        t->hideHeightFromWorldCenter = enemytest::RADIUS - 5;
        t->fightHeightFromWorldCenter = enemytest::RADIUS;
        t->timeTakenToAppear = 0;
        t->numberOfCurrencyObjects = 0;
        t->coinAmount = MinMaxInt(0, 0);
        return t;
    }

    // The spawner, with basic enemies from the game's asteroid template, mines from its mine template, and
    // short pauses; `setUp` fills the rest before it wakes.
    template <class F>
    Spawner* AddSpawner(F&& setUp) {
        engine::SceneObject* o = h.Create("Spawner");
        o->SetActive(false);
        auto* s = o->AddComponent<Spawner>();
        s->basicTemplate.SetPath("templates/enemies/asteroid.json");
        s->mineTemplate.SetPath("templates/enemies/mine.json");
        s->delayBetweenSpawn = MinMaxFloat(0.05f, 0.05f);
        s->delayBeforeSpawningStarts = 0.1f;
        setUp(*s);
        o->SetActive(true);
        s->onWaveChanged.Add([this](int32_t w) { raised.push_back(w); });
        return s;
    }

    // Living full asteroids (not their shed pieces).
    std::vector<AsteroidEnemy*> Basics() {
        std::vector<AsteroidEnemy*> out;
        for (AsteroidEnemy* a : engine::FindObjectsOfType<AsteroidEnemy>())
            if (!dynamic_cast<SmallAsteroidEnemy*>(a) && a->IsAlive() && !a->GetGameObject().IsDestroying())
                out.push_back(a);
        return out;
    }
    int CountMines() { return int(engine::FindObjectsOfType<MineEnemy>().size()); }
    // Lets the fall of everything spawned finish.
    void Settle() { h.StepSeconds(3.5f); }
    void KillBasics() {
        for (AsteroidEnemy* a : Basics())
            a->KillSelf();
        h.Step();
    }

    engine::PlayerPreferences preferences;
    EndSequence* end = nullptr;
    WaveIndicatorUI* indicator = nullptr;
    std::vector<int32_t> raised;
};

}  // namespace wavetest
