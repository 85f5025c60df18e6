/*
 * Drives an Engine frame by frame against a manual clock, and collects log lines for tests. Each
 * step moves the clock and the engine by the same amount, so device time and frame time advance
 * together. The clock source and the log settings are process-wide, so the destructors put them
 * back.
 */
#include "tests/support/FrameHarness.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

namespace engine::testing {

FrameHarness::FrameHarness(std::string assetsRoot, bool createModules) {
    // Installed before the engine is built, so time read during its construction already comes
    // from the manual clock.
    Clock::SetSource(&clock);
    EngineSettings settings;
    settings.assetsRoot = std::move(assetsRoot);
    settings.createModules = createModules;
    engine = std::make_unique<Engine>(settings);
}

FrameHarness::~FrameHarness() {
    // The engine goes first, while its clock is still installed. The source is then cleared
    // because it points at a member that is about to be destroyed.
    engine.reset();
    Clock::SetSource(nullptr);
}

void FrameHarness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code that runs within the frame reads the time at the frame's
        // end.
        clock.Advance(dt);
        engine->Step(dt);
    }
}

void FrameHarness::StepSeconds(float seconds, float dt) {
    // Sums of 1/60 can land just below the target. The small margin keeps one second at 60 frames
    // instead of running a 61st.
    double target = engine->GetTime().unscaledElapsed + seconds - 1e-6;
    while (engine->GetTime().unscaledElapsed < target)
        Step(1, dt);
}

SceneObject* FrameHarness::Create(std::string name, Transform* parent) {
    return engine->CreateObject(std::move(name), parent);
}

SceneObject* FrameHarness::Spawn(std::string_view json, Transform* parent) {
    auto doc = AssetDatabase::ParseText(std::string(json), "<test>");
    return ContentLoader::InstantiateEntry(*engine, doc, "<test>", parent);
}

void FrameHarness::LoadSceneText(std::string_view json, std::string name) {
    auto doc = AssetDatabase::ParseText(std::string(json), "<test>");
    // Gathered before the new scene is created, so the new one cannot end up in the list.
    std::vector<Scene*> old;
    for (Scene* s : engine->LoadedScenes())
        if (s != &engine->PersistentScene()) old.push_back(s);
    Scene& scene = engine->CreateScene(name);
    engine->SetActiveScene(scene);
    // LoadScene decides when the old scenes go. The callback captures locals by reference, so it
    // must run before this function returns.
    ContentLoader::LoadScene(*engine, scene, doc, "<test>", [&] {
        for (Scene* s : old)
            engine->UnloadScene(*s);
    });
}

LogCapture::LogCapture() : echo(Log::Echo()) {
    // The previous setting was saved in the initialiser list, so captures that are nested restore
    // it in reverse order.
    Log::SetEcho(false);
    id = Log::AddListener([this](LogType type, std::string_view message, std::string_view) {
        lines.push_back(Line{type, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id);
    Log::SetEcho(echo);
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines)
        if (l.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    for (auto& l : lines)
        if (l.type == type && l.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogType type) const {
    size_t n = 0;
    for (auto& l : lines)
        if (l.type == type) ++n;
    return n;
}

}  // namespace engine::testing
