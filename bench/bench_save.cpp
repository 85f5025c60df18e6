// Save and load of a store the size of the game's, through the save manager: seven handlers whose texts
// are a few hundred bytes to a few KB, wrapped in their envelopes, with the version entries, encoded
// (XML), compressed (gzip 9), encrypted (AES-256-CBC), Base64 and written to the on-disk preference store;
// and the reverse, from opening the store file to every handler holding its data again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SecureStorage.h"

namespace {

constexpr const char* MASK = "Projectile";

// Gives equal material on each call, which BM_LoadGame relies on: the writing manager and the
// reading ones are configured separately.
std::string Material() {
    return AESEncryption::MakeKeyMaterial(Bytes(32, 0x5A), Bytes(16, 0x3C), MASK);
}

// JSON-like handler text of about size bytes.
std::string HandlerText(const std::string& name, size_t size) {
    std::string text = "{\"" + name + "\":[";
    // The length is tested before an entry is added, so the text ends at or a little over size,
    // never inside an entry.
    for (int i = 0; text.size() < size; ++i) {
        text += "{\"id\":\"" + name + "_" + std::to_string(i) + "\",\"level\":" + std::to_string(i % 5) +
                ",\"unlocked\":" + (i % 3 ? "true" : "false") +
                ",\"progress\":" + std::to_string(i * 37 % 1000) + "},";
    }
    // Turns the comma after the last entry into the closing bracket. This needs at least one
    // entry, so size must be larger than the opening part, 9 characters for Game.
    text.back() = ']';
    return text + "}";
}

// Store key and least text length of each handler. BM_LoadGame expects as many loaded handlers as
// there are rows here.
constexpr std::pair<const char*, size_t> HANDLERS[] = {
    {"Game", 300},         {"LevelProgression", 600},    {"Upgrade", 450},    {"Unlockables", 2500},
    {"PlayerSkins", 4000}, {"AnalyticsProperties", 700}, {"UserConsent", 350}};

void Fill(SecureStorage& store) {
    int version = 0;
    for (const auto& [key, size] : HANDLERS)
        store.SetObject(key, SaveDataWrapper(HandlerText(key, size), version++ % 4));
    store.SetString("CoreVersion", "1");
    store.SetString("FirstTimeAppVersion", "1.0.0");
    store.SetString("LastAppVersion", "1.4.2");
    store.SetInt("RunCounter", 1);
}

// A handler that always has changes: its text, as the game's progression assets give theirs.
class BenchHandler : public ISaveDataHandler {
public:
    // The parameter has been moved from by the time text is built, hence this->key. It also needs
    // key to stay declared before text, as members are initialised in declaration order.
    BenchHandler(std::string key, size_t size) : key(std::move(key)), text(HandlerText(this->key, size)) {}
    std::string key;
    std::string text;
    // Length of the text last handed over, or 0 when the load brought no data; BM_LoadGame counts
    // the handlers where it is not 0.
    size_t loaded = 0;
    std::string SaveDataKey() const override { return key; }
    int32_t SaveDataVersion() const override { return 1; }
    bool IsDirtySaveData() const override { return true; }
    void SetIsDirtySaveData(bool) override {}
    void CreateNewSaveData() override {}
    std::optional<std::string> GetSaveData() override { return text; }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& w) override {
        loaded = w && w->data ? w->data->size() : 0;
    }
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& w) override { LoadSaveDataWrapper(w); }
};

std::vector<BenchHandler> Handlers() {
    std::vector<BenchHandler> handlers;
    for (const auto& [key, size] : HANDLERS)
        handlers.emplace_back(key, size);
    return handlers;
}

// Handlers are registered by reference and used by later manager calls, so the vector must not
// grow or go away meanwhile. Callers declare it before the manager, which is therefore destroyed
// first.
void Configure(SaveGameManager& manager, engine::PlayerPreferences& prefs,
               std::vector<BenchHandler>& handlers) {
    manager.secure.key1 = Material();
    manager.secure.key2 = MASK;
    manager.SetPreferences(&prefs);
    for (BenchHandler& h : handlers)
        manager.RegisterSaveGameHandler(h);
}

// The process id keeps two simultaneous runs out of each other's directory. Callers delete the
// whole directory when they finish, and the next call makes it again.
std::filesystem::path StoreFile(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("ps_bench_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

void BM_SaveGame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto file = StoreFile("save.sqlite");
    engine::PlayerPreferences prefs(file.string());
    std::vector<BenchHandler> handlers = Handlers();
    SaveGameManager manager;
    Configure(manager, prefs, handlers);
    manager.CreateOrLoadSaveData(false);
    int run = 1;
    size_t blob = 0;
    for (auto _ : state) {
        // A new counter value each round, so no two saves write the same content.
        manager.secure.SetInt("RunCounter", ++run);
        if (!manager.SaveGame()) state.SkipWithError("save failed");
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
        // The writing objects live in this block only, so they are gone before the timed loop
        // opens the file.
        engine::PlayerPreferences prefs(file.string());
        std::vector<BenchHandler> handlers = Handlers();
        SaveGameManager manager;
        Configure(manager, prefs, handlers);
        manager.CreateOrLoadSaveData(false);
        if (!manager.SaveGame()) state.SkipWithError("could not write the store");
    }
    size_t loaded = 0;
    for (auto _ : state) {
        // Everything is built anew each round, so no handler or manager keeps data from the round
        // before and the time covers opening the file.
        engine::PlayerPreferences prefs(file.string());
        std::vector<BenchHandler> handlers = Handlers();
        SaveGameManager manager;
        Configure(manager, prefs, handlers);
        manager.CreateOrLoadSaveData(false);
        loaded = 0;
        for (const BenchHandler& h : handlers)
            loaded += h.loaded ? 1 : 0;
        benchmark::DoNotOptimize(loaded);
    }
    if (loaded != std::size(HANDLERS)) state.SkipWithError("not every handler got its data");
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
        // Fill left the counter at 1; from the first round on it is 2, so the rounds encode equal
        // content.
        store.SetInt("RunCounter", 2);
        store.Save(true);
    }
}
BENCHMARK(BM_EncodeStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
