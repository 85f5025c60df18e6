#pragma once
// Builds a scene from a few lines of code or JSON and steps frames at 1/60 s, so behaviour over time is
// tested without sleeping. The device clocks are a ManualClockSource that advances with every frame.
//
//     FrameHarness h;
//     auto* ship = h.Add<PlayerShip>("Ship");
//     h.Step(60);                       // one second
//     SceneObject* o = h.Spawn(R"({ "name": "A", "components": [ { "type": "Spinner", "speed": 90 } ] })");
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClockSource.h"

namespace engine::testing {

constexpr float FRAME = 1.0f / 60.0f;

class FrameHarness {
public:
    // `assetsRoot` is where content paths resolve (tests/fixtures by default).
    explicit FrameHarness(std::string assetsRoot = PS_TEST_FIXTURES, bool createModules = true);
    ~FrameHarness();

    Engine& GetEngine() { return *engine; }
    ManualClockSource& GetClock() { return clock; }

    void Step(int frames = 1, float dt = FRAME);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = FRAME);

    SceneObject* Create(std::string name = "Object", Transform* parent = nullptr);
    template <class T>
    T* Add(std::string name = "Object") {
        return Create(std::move(name))->AddComponent<T>();
    }
    // Instantiates one object entry written as JSON (comments allowed).
    SceneObject* Spawn(std::string_view json, Transform* parent = nullptr);
    // Replaces the scene with one built from a scene document written as JSON.
    void LoadSceneText(std::string_view json, std::string name = "test");

private:
    ManualClockSource clock;
    std::unique_ptr<Engine> engine;
};

// Collects log lines while alive (and keeps them off stderr).
class LogCapture {
public:
    struct Line {
        LogType type;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    size_t Count(LogType type) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int id;
    bool echo;
};

}  // namespace engine::testing
