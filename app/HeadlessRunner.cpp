#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessProgression.h"
#include "app/MatchLog.h"
#include "app/MatchSummary.h"
#include "app/StepHistogram.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPreferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/UiInput.h"
#include "src/core/GameTimer.h"
#include "src/game/enemies/Spawner.h"
#include "src/game/frame/GameController.h"
#include "src/game/frame/GameplayController.h"
#include "src/game/player/CurrencyController.h"
#include "src/game/player/PlayerController.h"
#include "src/game/player/PlayerMatchStats.h"
#include "src/ui/MainMenuUI.h"
#include "src/ui/MenuAutoplay.h"

using nlohmann::ordered_json;

namespace {
constexpr float FRAME = 1.0f / 60.0f;
constexpr int DEFAULT_HEADLESS_FRAMES = 60 * 60 * 10;
// The finger of the menus' autoplay (clear of the mouse and of the ids a window's fingers take first).
constexpr int TOUCH_ID = 42;

// The ship's figures, and the end of a lost match.
void AddShipSummary() {
    static bool added = false;
    if (added) return;
    added = true;
    MatchSummary::AddProvider([](engine::Engine&, ordered_json& out) {
        const PlayerMatchStats& stats = PlayerMatchStats::Current();
        out["kills"] = stats.kills;
        out["shots"] = stats.shots;
        out["coins_spawned"] = stats.coinsSpawned;
        out["lives_left"] = stats.livesLeft;
    });
}

// The last match's outcome and figures. The scene is gone when the summary is printed, so they are taken
// every frame while the match runs (the runner asks the finished checks once per frame); a new match
// starts a new record.
struct MatchRecord {
    std::string outcome = "none";
    int waveReached = 0;
    int wavesTotal = 0;
    int score = 0;
    int coinsCollected = 0;
    double matchSeconds = 0;
};

void AddMatchOutcomeSummary() {
    static bool added = false;
    if (added) return;
    added = true;
    static MatchRecord record;
    static engine::Ref<GameplayController> recorded;
    MatchSummary::AddFinishedCheck([](engine::Engine&) {
        const GameController* controller = BaseGameController::gameController.Get();
        GameplayController* gameplay = controller ? controller->gameplay.Get() : nullptr;
        if (!gameplay) return false;
        if (recorded.Get() != gameplay) {
            recorded = gameplay;
            record = MatchRecord{};
        }
        if (const Spawner* spawner = Spawner::i.Get()) {
            record.waveReached = spawner->waveReached;
            record.wavesTotal = std::max(0, spawner->TotalWaveCount());
        }
        if (const PlayerController* ship = PlayerController::i.Get()) record.score = ship->Score();
        if (const CurrencyController* coins = CurrencyController::i.Get())
            record.coinsCollected = coins->currencyThisRun;
        if (GameTimer::HasGameTimeSource()) record.matchSeconds = GameTimer::GameTime();
        // The first outcome stands.
        if (record.outcome == "none") {
            if (gameplay->HasWon())
                record.outcome = "win";
            else if (gameplay->HasLost())
                record.outcome = "loss";
        }
        return record.outcome != "none";
    });
    MatchSummary::AddProvider([](engine::Engine&, ordered_json& out) {
        out["outcome"] = record.outcome;
        out["wave_reached"] = record.waveReached;
        out["waves_total"] = record.wavesTotal;
        out["score"] = record.score;
        out["coins_collected"] = record.coinsCollected;
        out["match_s"] = std::round(record.matchSeconds * 100.0) / 100.0;
    });
}
}  // namespace

bool BootScenes(engine::Engine& engine, const Options& options, std::string& error) {
    try {
        auto& scenes = engine.Scenes();
        scenes.LoadBuildList();
        if (scenes.SceneCountInBuildSettings() == 0) {
            error = "scenes/build.json lists no scenes";
            return false;
        }
        if (options.scene.empty())
            scenes.LoadScene(0);
        else
            scenes.LoadScene(options.scene);
    } catch (const engine::ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

int HeadlessRunner::Run() {
    AddShipSummary();
    AddMatchOutcomeSummary();
    HeadlessProgression::AddSummary();
    HeadlessProgression::Commands commands(options);
    engine::EngineSettings settings;
    settings.assetsRoot = options.assets;
    engine::Engine engine(settings);
    // A run with --seed repeats exactly; otherwise each session draws a new sequence.
    engine::Random::InitState(
        options.seed ? *options.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string error;
    if (!BootScenes(engine, options, error)) {
        std::fprintf(stderr, "planet-siege: %s\n", error.c_str());
        return 1;
    }
    int frames = options.frames >= 0 ? options.frames : DEFAULT_HEADLESS_FRAMES * std::max(1, options.levels);
    MenuAutoplay menus;
    MatchLog matches;
    // Allocated once: a long run must not grow with its frame count.
    auto stepMs = std::make_unique<StepHistogram>();
    auto start = std::chrono::steady_clock::now();
    int ran = 0;
    bool failed = false;
    for (; ran < frames && !engine::Application::IsQuitRequested(); ++ran) {
        // The menus' taps go through the same queue a test's synthetic touches do.
        const MenuAutoplay::Touch touch = menus.Next(engine);
        if (touch.kind == MenuAutoplay::Touch::Kind::Down)
            engine::ui::UiInput::PointerDown(TOUCH_ID, touch.at);
        else if (touch.kind == MenuAutoplay::Touch::Kind::Up)
            engine::ui::UiInput::PointerUp(TOUCH_ID, touch.at);
        // A scene loading in the background arrives after the same number of frames in every run, so a
        // seeded run of several matches repeats exactly.
        engine.Scenes().WaitForBackgroundLoads();
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(FRAME);
        auto t1 = std::chrono::steady_clock::now();
        stepMs->Add(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (!commands.AfterFrame(stdout)) {
            failed = true;
            ++ran;
            break;
        }
        // Asked every frame: the checks also keep the summary's figures of the running match.
        const bool matchOver = MatchSummary::Finished(engine);
        if (options.levels > 0) {
            matches.AfterFrame(stdout);
            // Done once the last match's end screen has led back to the menu.
            if (matches.MatchesEnded() >= options.levels && MainMenuUI::instance &&
                touch.kind == MenuAutoplay::Touch::Kind::None) {
                ++ran;
                break;
            }
        } else if (matchOver && options.frames < 0) {
            ++ran;
            break;
        }
    }
    engine.Quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ordered_json summary = ordered_json::object();
    summary["frames"] = ran;
    summary["wall_s"] = std::round(wall * 1000.0) / 1000.0;
    if (stepMs->Count() > 0) {
        summary["step_ms_median"] = std::round(stepMs->Median() * 1000.0) / 1000.0;
        summary["step_ms_max"] = std::round(stepMs->Max() * 1000.0) / 1000.0;
    } else {
        summary["step_ms_median"] = 0;
        summary["step_ms_max"] = 0;
    }
    summary["scene"] = engine.ActiveScene().Name();
    // Saves that did not reach the disk (0 in a healthy run): a broken data folder shows here.
    summary["saves_failed"] = engine::PlayerPreferences::FailedSaveCount();
    MatchSummary::Fill(engine, summary);
    std::printf("%s\n", summary.dump().c_str());
    return failed ? 1 : 0;
}
