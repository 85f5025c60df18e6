// Save and load of a store the size of the game's: seven handler envelopes of a few hundred bytes to a
// few KB, the version entries, encoded (XML), compressed (gzip 9), encrypted (AES-256-CBC), Base64 and
// written to the on-disk preference store; and the reverse, from opening the store file to the open map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SecureStorage.h"

namespace {

constexpr const char* MASK = "Projectile";

std::string Material() {
    return AESEncryption::MakeKeyMaterial(Bytes(32, 0x5A), Bytes(16, 0x3C), MASK);
}

// JSON-like handler text of about size bytes.
std::string HandlerText(const std::string& name, size_t size) {
    std::string text = "{\"" + name + "\":[";
    for (int i = 0; text.size() < size; ++i) {
        text += "{\"id\":\"" + name + "_" + std::to_string(i) + "\",\"level\":" + std::to_string(i % 5) +
                ",\"unlocked\":" + (i % 3 ? "true" : "false") +
                ",\"progress\":" + std::to_string(i * 37 % 1000) + "},";
    }
    text.back() = ']';
    return text + "}";
}

void Fill(SecureStorage& store) {
    const std::pair<const char*, size_t> handlers[] = {
        {"Game", 300},         {"LevelProgression", 600},    {"Upgrade", 450},    {"Unlockables", 2500},
        {"PlayerSkins", 4000}, {"AnalyticsProperties", 700}, {"UserConsent", 350}};
    int version = 0;
    for (const auto& [key, size] : handlers)
        store.SetObject(key, SaveDataWrapper(HandlerText(key, size), version++ % 4));
    store.SetString("CoreVersion", "1");
    store.SetString("FirstTimeAppVersion", "1.0.0");
    store.SetString("LastAppVersion", "1.4.2");
    store.SetInt("RunCounter", 1);
}

std::filesystem::path StoreFile(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("ps_bench_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

void BM_SaveGame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto file = StoreFile("save.sqlite");
    engine::PlayerPreferences prefs(file.string());
    SecureStorage store(Material(), MASK);
    store.SetPreferences(&prefs);
    store.Initialize();
    Fill(store);
    int run = 1;
    size_t blob = 0;
    for (auto _ : state) {
        store.SetInt("RunCounter", ++run);
        if (!store.Save(true)) state.SkipWithError("save failed");
        blob = prefs.GetString("_secured_").size();
    }
    state.counters["blob_bytes"] = static_cast<double>(blob);
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto file = StoreFile("load.sqlite");
    {
        engine::PlayerPreferences prefs(file.string());
        SecureStorage store(Material(), MASK);
        store.SetPreferences(&prefs);
        store.Initialize();
        Fill(store);
        if (!store.Save(true)) state.SkipWithError("could not write the store");
    }
    const std::string key1 = Material();
    size_t entries = 0;
    for (auto _ : state) {
        engine::PlayerPreferences prefs(file.string());
        SecureStorage store(key1, MASK);
        store.SetPreferences(&prefs);
        store.Initialize();
        entries = store.Data()->Count();
        benchmark::DoNotOptimize(entries);
    }
    if (entries != 11) state.SkipWithError("the store did not load whole");
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// The codec alone (no disk): what a save costs before the preference store's commit.
void BM_EncodeStore(benchmark::State& state) {
    engine::PlayerPreferences prefs;
    SecureStorage store(Material(), MASK);
    store.SetPreferences(&prefs);
    store.Initialize();
    Fill(store);
    for (auto _ : state) {
        store.SetInt("RunCounter", 2);
        store.Save(true);
    }
}
BENCHMARK(BM_EncodeStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
