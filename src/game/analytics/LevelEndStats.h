#pragma once
// The figures of a level's end that the analytics reporter sends, read at the moment of the report.
#include <cstdint>
#include <functional>

struct LevelEndStats {
    int32_t levelId = 0;
    int32_t waveReached = 0;
    int32_t levelAttempts = 0;
    float levelTimeTaken = 0;
    int32_t levelCoinsCollected = 0;
    int32_t totalLevelsCompleted = 0;

    using Source = std::function<LevelEndStats()>;
    // The reader the reporter uses; none restores Read.
    static void SetSource(Source source);
    static LevelEndStats Current();
    // The active scene's build index, the wallet's coins of this run and the spawner's figures.
    static LevelEndStats Read();
};
