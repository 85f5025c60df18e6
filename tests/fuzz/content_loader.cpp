// Fuzz target for the content loader: the input is a content file. A scene document ({"objects": [...]})
// is loaded as a scene, anything else is placed as an object entry; then two frames run. The real assets
// are the content root, so references to templates and data assets resolve as in the game, and they are
// the seed corpus (scenes and templates). Broken content must end as a content error; anything else that
// escapes the loader, and every sanitizer report, is a finding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClockSource.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Once per process: no log echo, no network, and a data folder of its own.
void Isolate() {
    static const bool done = [] {
        engine::Log::SetEcho(false);
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        const auto data =
            std::filesystem::temp_directory_path() / ("ps_fuzz_content_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPreferences::ResetShared();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Isolate();
    nlohmann::json doc;
    try {
        doc = engine::AssetDatabase::ParseText(std::string(reinterpret_cast<const char*>(data), size),
                                               "fuzz.json");
    } catch (const engine::ContentError&) {
        return 0;
    }
    engine::ManualClockSource clock;
    engine::Clock::SetSource(&clock);
    {
        engine::EngineSettings settings;
        settings.assetsRoot = PS_ASSETS_DIR;
        engine::Engine engine(settings);
        bool built = false;
        try {
            if (doc.is_object() && doc.contains("objects")) {
                engine::Scene& scene = engine.CreateScene("fuzz");
                engine.SetActiveScene(scene);
                engine::ContentLoader::LoadScene(engine, scene, doc, "fuzz.json");
            } else {
                engine::ContentLoader::InstantiateEntry(engine, doc, "fuzz.json", nullptr);
            }
            built = true;
        } catch (const engine::ContentError&) {
        }
        if (built) {
            // Game code may refuse a broken set-up with an exception of its own; the frames are about
            // memory and undefined behaviour.
            try {
                for (int i = 0; i < 2; ++i) {
                    clock.Advance(FRAME);
                    engine.Step(FRAME);
                }
            } catch (const std::exception&) {
            }
        }
    }
    engine::Clock::SetSource(nullptr);
    return 0;
}
