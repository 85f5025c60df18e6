// The shipped ship, its shots and its effects: the feedback players of the ship's events are wired to
// effects, sounds and vibrations, its jets show and switch, the extra-life text rises, and the shots look
// different at every damage level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "src/effects/DetachedEffect.h"
#include "src/effects/FloatingText.h"
#include "src/effects/MaterialFlickerFeedback.h"
#include "src/effects/ParticleAttractorMove.h"
#include "src/effects/PulseEffect.h"
#include "src/effects/RendererBlink.h"
#include "src/game/player/CurrencyPickUp.h"
#include "src/game/player/Planet.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/player/PowerUp.h"
#include "src/game/player/Projectile.h"
#include "src/game/progression/Upgrade.h"
#include "tests/support/FrameHarness.h"

using namespace engine;

namespace {

// Loads the shipped templates into a frame harness, triggers gameplay calls on them and checks
// what the player would see and hear. The fixture puts the ship on a planet of radius 25; the
// tests after it that need no ship build their own harness. Sounds and vibrations are read from
// the static log in FeedbackOutput, usually as the entries added since a remembered size. Particle
// counts are read after stepping, while log entries and swapped materials are expected as soon as
// the call returns.
class ShipContentTest : public ::testing::Test {
protected:
    ShipContentTest() {
        // The log outlives a single test, so it is emptied here and again in the destructor.
        FeedbackOutput::Clear();
        h.Add<Planet>("Planet")->radius = 25;
        Planet::SetRadius(25);
        // Height 25 equals the planet's radius, which puts the ship on the surface at the pole.
        SceneObject* o = h.Spawn(R"({ "template": "templates/player/ship.json", "position": [0, 25, 0] })");
        ship = o->GetComponent<PlayerController>();
        h.Step();
        // Read after one step, so that what the ship sets up in its first frame is in place. The
        // controller holds the reference; the model carries the feedback players and jets.
        model = ship->ship.Get();
    }
    ~ShipContentTest() override { FeedbackOutput::Clear(); }

    // Looks below the model, not the controller. Returns null for a path that does not exist.
    SceneObject* Child(const std::string& path) const {
        Transform* t = model->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    // The path must name an existing child with a MeshRenderer, as neither lookup is checked.
    const Material* Drawn(const std::string& path) const {
        return Child(path)->GetComponent<MeshRenderer>()->DrawnMaterial();
    }
    // Adds up the live particles of every system the player drives; all of its references must be
    // set.
    static int Alive(const Ref<FeedbackPlayer>& feedback) {
        int n = 0;
        for (const auto& ps : feedback->particles)
            n += ps->ParticleCount();
        return n;
    }
    // Takes the log size noted earlier, which must not exceed the present one, and returns a copy
    // that later feedback does not change.
    std::vector<std::string> PlayedSince(size_t from) const {
        const auto& all = FeedbackOutput::Played();
        return {all.begin() + long(from), all.end()};
    }

    // Owns the scene that the two pointers below refer to.
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    PlayerController* ship = nullptr;
    PlayerShip* model = nullptr;
};

TEST_F(ShipContentTest, EveryFeedbackPlayerIsWiredToAnEffectAndASound) {
    ASSERT_NE(model, nullptr);
    // Holds addresses of the members, so an unset reference can still be listed and reported by
    // the loop.
    const std::vector<const Ref<FeedbackPlayer>*> all = {
        &model->onHit,           &model->onDeath,       &model->onRevive,       &model->onCurrencyPickUp,
        &model->diagonalPowerUp, &model->firePowerUp,   &model->nukePowerUp,    &model->extraMagnetPowerUp,
        &model->piercingPowerUp, &model->rocketPowerUp, &model->backFirePowerUp};
    std::set<const FeedbackPlayer*> distinct;
    for (const Ref<FeedbackPlayer>* f : all) {
        ASSERT_TRUE(*f);
        // Eleven references must give eleven different players; two events wired to the same one
        // would make the set smaller than the list.
        distinct.insert(f->Get());
        EXPECT_FALSE((*f)->sound.empty()) << (*f)->GetGameObject().GetName();
        ASSERT_FALSE((*f)->particles.empty()) << (*f)->GetGameObject().GetName();
        for (const auto& ps : (*f)->particles)
            EXPECT_TRUE(ps) << (*f)->GetGameObject().GetName();
    }
    EXPECT_EQ(distinct.size(), all.size());
    EXPECT_TRUE(ship->extraLiveText.IsSet());
}

TEST_F(ShipContentTest, AHitFlashesSparksAndVibratesALostLifeRisesTheTextAndBlinksDeathExplodes) {
    // Kept so that the later pointer comparison proves the original material came back, not just
    // that the flash material went.
    const Material* hull = Drawn("Hull");
    const size_t before = FeedbackOutput::Played().size();
    // Health lies between 60 and 120: the first blow of 60 is survived, the second costs a life.
    ship->TakeDamage(60, "Mine Explosion");
    EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{"hit", "vibrate"}));
    EXPECT_EQ(Drawn("Hull")->AssetPath(), "materials/hit_flash.json");
    EXPECT_EQ(Drawn("Wings")->AssetPath(), "materials/hit_flash.json");
    // The burst needs a frame before its particles can be counted.
    h.Step();
    EXPECT_GT(Alive(model->onHit), 10);
    h.Step(6);
    EXPECT_EQ(Drawn("Hull"), hull);  // the flash is over

    // The rest of the health: a life is spent, the text rises over the ship and the model blinks.
    ship->TakeDamage(60, "Mine Explosion");
    // Still counted from before the first blow, so this list holds both hits; only its last entry
    // is checked.
    const std::vector<std::string> played = PlayedSince(before);
    EXPECT_EQ(played.back(), "powerup");
    std::vector<FloatingText*> texts = h.GetEngine().FindObjectsOfType<FloatingText>();
    ASSERT_EQ(texts.size(), 1u);
    auto* blink = model->GetComponent<RendererBlink>();
    EXPECT_TRUE(blink->IsBlinking());
    int hiddenFrames = 0;
    for (int n = 0; n < 30; ++n) {
        h.Step();
        // Counts hidden frames. Between 9 and 21 of 30 means the hull really alternates, neither
        // staying visible nor vanishing for the whole time.
        hiddenFrames += Child("Hull")->GetComponent<MeshRenderer>()->Enabled() ? 0 : 1;
    }
    EXPECT_GT(hiddenFrames, 8);
    EXPECT_LT(hiddenFrames, 22);
    h.StepSeconds(1.2f);
    EXPECT_TRUE(h.GetEngine().FindObjectsOfType<FloatingText>().empty());  // gone once it has faded
    h.StepSeconds(4);
    EXPECT_FALSE(blink->IsBlinking());
    // A blink that stopped during a hidden phase would leave the ship invisible, so the end state
    // of the renderer matters too.
    EXPECT_TRUE(Child("Hull")->GetComponent<MeshRenderer>()->Enabled());

    // The last life: an explosion.
    while (ship->livesLeft > 0 && ship->IsAlive()) {
        // Far more than the health, so each blow that lands costs a life. The pause lets its
        // aftermath play out before the next one, and the loop stops when the lives run out or the
        // ship is dead.
        ship->TakeDamage(1000, "Mine Explosion");
        h.StepSeconds(5.5f);
    }
    EXPECT_EQ(FeedbackOutput::Played().back(), "vibrate");
    EXPECT_GE(model->onDeath->PlayCount(), 1);
}

TEST_F(ShipContentTest, CoinsChimeAndEachPowerUpHasItsOwnColour) {
    const size_t before = FeedbackOutput::Played().size();
    ship->PickUpCoin(1);
    EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{"coin"}));
    h.Step();
    EXPECT_GT(Alive(model->onCurrencyPickUp), 0);

    std::set<std::string> colours;
    // Seven types less the nuke leaves six unlocks, the number of "powerup" sounds expected at the
    // end.
    for (int type = 0; type <= 6; ++type) {
        if (PowerUpType(type) == PowerUpType::Nuke) continue;  // needs the end sequence; wired like the rest
        ship->UnlockPowerUp(PowerUpType(type), 5);
        h.Step();
    }
    const std::vector<const Ref<FeedbackPlayer>*> powerUps = {
        &model->diagonalPowerUp, &model->firePowerUp,   &model->nukePowerUp,    &model->extraMagnetPowerUp,
        &model->piercingPowerUp, &model->rocketPowerUp, &model->backFirePowerUp};
    for (const Ref<FeedbackPlayer>* f : powerUps) {
        const ParticleSystem* ring = (*f)->particles.front().Get();
        // The colour at the end of a particle's life, taken from the first system of each player.
        // It comes from the settings, so the nuke can be compared without being played.
        const Color c = ring->colorOverLifetime.Evaluate(1);
        // Turned into whole steps from 0 to 255, so colours that differ by less than a step count
        // as the same: 0.5 becomes 127.
        colours.insert(std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
                       std::to_string(int(c.b * 255)));
        // Compares addresses, which works because the list points at the members themselves.
        if (f != &model->nukePowerUp) {
            EXPECT_EQ((*f)->PlayCount(), 1) << (*f)->GetGameObject().GetName();
            EXPECT_GT(ring->ParticleCount(), 0) << (*f)->GetGameObject().GetName();
        }
    }
    EXPECT_EQ(colours.size(), powerUps.size());
    size_t powerUpSounds = 0;
    // The log since before also holds the coin, so entries are filtered by name; a match adds 1.
    for (const std::string& s : PlayedSince(before))
        powerUpSounds += s == "powerup";
    EXPECT_EQ(powerUpSounds, 6u);
}

TEST_F(ShipContentTest, TheInGameJetsBurnAndTheEndJetsShowOnlyForTheFlightAway) {
    SceneObject* jets = model->inGameParticle.Get();
    SceneObject* menu = model->menuParticle.Get();
    SceneObject* end = model->endSequenceParticle.Get();
    ASSERT_TRUE(jets && menu && end);
    h.Step(10);
    // Being shown needs active parents as well, hence ActiveInHierarchy; for being hidden, the
    // object's own flag is enough.
    EXPECT_TRUE(jets->ActiveInHierarchy());
    EXPECT_GT(jets->GetComponent<ParticleSystem>()->ParticleCount(), 3);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FALSE(end->ActiveSelf());

    ship->PrepareShipForEndSequence();
    h.Step(10);
    EXPECT_TRUE(end->ActiveInHierarchy());
    // The end jets have had 10 frames and must already carry more particles than the in-game jets.
    EXPECT_GT(end->GetComponent<ParticleSystem>()->ParticleCount(),
              jets->GetComponent<ParticleSystem>()->ParticleCount());
    ship->SwitchToInGameJets();
    // Checked without a step: the switch takes effect within the call.
    EXPECT_FALSE(end->ActiveSelf());
    EXPECT_TRUE(jets->ActiveInHierarchy());
}

TEST_F(ShipContentTest, ACoinCollectedByTheShipPopsInSparksThatFlyIntoIt) {
    SceneObject* o = h.Spawn(R"({ "template": "templates/pickups/coin.json", "position": [1.5, 25, 0] })");
    auto* coin = o->GetComponent<CurrencyPickUp>();
    coin->Restart();
    ParticleSystem* pop = coin->onPickUp->particles[0].Get();
    auto* pull = pop->GetComponent<ParticleAttractorMove>();
    ASSERT_NE(pull, nullptr);
    EXPECT_EQ(pull->particleSystem.Get(), pop);

    // Without a target nothing pulls the sparks: they live their 0.8 s at least.
    EXPECT_EQ(pull->Target(), nullptr);
    coin->onPickUp->PlayAt(ship->GetTransform().Position() + Vector3(1, 0, 0));
    h.Step();
    // The size of an unpulled burst, used as the reference for the collected one. This play also
    // brings PlayCount to 1, which the wait for collection below relies on.
    const int sparks = pop->ParticleCount();
    ASSERT_GT(sparks, 5);
    // Just short of 0.8 s, so no spark may be missing yet; 0.5 s later all must be gone.
    h.StepSeconds(0.7f);
    EXPECT_EQ(pop->ParticleCount(), sparks);
    h.StepSeconds(0.5f);
    ASSERT_EQ(pop->ParticleCount(), 0);

    // Collected by the ship, the coin names it: the sparks fly into it and are gone sooner.
    for (int n = 0; n < 400 && coin->onPickUp->PlayCount() == 1; ++n)
        h.Step();
    // The wait is capped at 400 frames, so a coin that is never collected fails here instead of
    // hanging the test.
    ASSERT_EQ(coin->onPickUp->PlayCount(), 2) << "the ship collects the coin";
    EXPECT_EQ(pull->Target(), &ship->GetGameObject());
    o->SetActive(false);  // back to its pool
    h.Step();
    // A full burst although the coin is inactive: the sparks do not depend on the coin staying
    // active.
    EXPECT_EQ(pop->ParticleCount(), sparks);
    // The same 0.7 s after which the unpulled burst was still complete. Finding none now shows
    // that the pull ended them early.
    h.StepSeconds(0.7f);
    EXPECT_EQ(pop->ParticleCount(), 0);
}

TEST(CoinContentTest, ACollectedCoinPopsInGoldWhereItWas) {
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    SceneObject* o = h.Spawn(R"({ "template": "templates/pickups/coin.json", "position": [3, 25, 0] })");
    auto* coin = o->GetComponent<CurrencyPickUp>();
    ASSERT_TRUE(coin && coin->onPickUp);
    ASSERT_EQ(coin->onPickUp->particles.size(), 1u);
    ParticleSystem* pop = coin->onPickUp->particles[0].Get();
    ASSERT_NE(pop->GetComponent<DetachedEffect>(), nullptr);
    coin->onPickUp->Play();
    // Switched off before the first step, so the sparks appear only if the effect has been
    // separated from the coin, and they must stay at its position.
    o->SetActive(false);  // back to its pool
    h.Step();
    EXPECT_GT(pop->ParticleCount(), 5);
    EXPECT_LT(Vec::Distance(pop->GetTransform().Position(), Vector3(3, 25, 0)), 1e-3f);
}

TEST(PowerUpContentTest, EveryPowerUpBeatsOnTheGroundOverAndOver) {
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    for (const char* kind :
         {"multishot", "flamethrower", "nuke", "magnet", "backfire", "piercing", "rocket"}) {
        // The kind completes the path, as in templates/pickups/powerup_nuke.json.
        SceneObject* o = h.Spawn(std::string(R"({ "template": "templates/pickups/powerup_)") + kind +
                                 R"(.json", "position": [0, 25, 0] })");
        ASSERT_NE(o, nullptr) << kind;
        o->GetComponent<PowerUp>()->Initialize(0);
        Transform* visual = o->GetTransform().Find("Visual");
        ASSERT_NE(visual, nullptr) << kind;
        ASSERT_NE(visual->GetGameObject().GetComponent<PulseEffect>(), nullptr) << kind;
        // Half a beat: at its largest; a beat later, there again.
        h.StepSeconds(0.36f);
        EXPECT_GT(visual->LocalScale().x, 1.1f) << kind;
        // The samples fall at 0.36, 0.72 and 1.08 s: large, small, large. The third shows that the
        // beat repeats.
        h.StepSeconds(0.36f);
        EXPECT_LT(visual->LocalScale().x, 1.03f) << kind;
        h.StepSeconds(0.36f);
        EXPECT_GT(visual->LocalScale().x, 1.1f) << kind;
        // Removed at once so that the next kind starts alone at the same position.
        DestroyImmediate(o);
    }
}

TEST(ShotContentTest, TheNormalShotHasALookForEveryDamageLevelGrowingWithIt) {
    engine::testing::FrameHarness h{PS_ASSETS_DIR};
    // Every ship fires this shot: it needs a look for each level of every ship's damage upgrade.
    size_t levels = 0;
    for (const char* ship : {"scout", "viper", "bulwark"}) {
        const Upgrade* damage = h.GetEngine().Assets().Load<Upgrade>(std::string("data/upgrades/") + ship +
                                                                     "_bullet_damage.json");
        ASSERT_NE(damage, nullptr);
        // The ship with the most levels decides: an upgrade with 4 values needs 5 looks.
        levels = std::max(levels, damage->values.size() + 1);  // nothing bought, then each level
    }

    // Starting at 0 makes the first look need a positive scale; after that each must be strictly
    // larger.
    float lastScale = 0;
    std::set<std::string> glows;
    for (size_t level = 0; level < levels; ++level) {
        // A new shot for each level, because a copy accepts its look only once.
        SceneObject* o = h.Spawn(R"({ "template": "templates/projectiles/player_shot.json" })");
        auto* shot = o->GetComponent<Projectile>();
        ASSERT_TRUE(shot->haveDifferentVisuals);
        // Exactly as many looks as levels, which also keeps the index into projectileVisuals below
        // in range.
        ASSERT_EQ(shot->projectileVisuals.size(), levels);
        ASSERT_TRUE(shot->bulletParticle && shot->glowParticle);
        shot->UpdateProjectileVisuals(int(level));
        const float scale = o->GetTransform().LocalScale().x;
        EXPECT_GT(scale, lastScale) << level;
        lastScale = scale;
        EXPECT_TRUE(shot->glowParticle->colorOverLifetimeEnabled);
        const Color c = shot->glowParticle->colorOverLifetime.Evaluate(0);
        glows.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
        EXPECT_EQ(shot->bulletParticle->colorOverLifetime.Evaluate(0),
                  shot->projectileVisuals[level].bulletColor.Evaluate(0));
    }
    // Fewer entries than levels would mean that two levels share a glow colour.
    EXPECT_EQ(glows.size(), levels);
}

}  // namespace
