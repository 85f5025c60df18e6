#pragma once
// What the ship did in the running match, for the headless summary and the tests: shots fired, enemies its
// weapons killed (direct hits, blasts and lasers), coins requested by dying enemies, and lives left. A new
// ship starts the figures again. Kept outside the ship so they can still be read after the scene is gone.
struct PlayerMatchStats {
    int shots = 0;
    int kills = 0;
    int coinsSpawned = 0;
    int livesLeft = 0;
    bool hasShip = false;

    static PlayerMatchStats& Current() {
        static PlayerMatchStats stats;
        return stats;
    }
    static void Reset() { Current() = PlayerMatchStats{}; }
};
