/*
 * Supplies components that make the engine's work visible to a test. Recorders append the
 * lifecycle hooks they receive to one shared log, so the order of calls can be compared across
 * objects. Fields puts many kinds of value, reference and event through Reflect, and its
 * registered methods give those events something to call. The log outlives a single test, so
 * entries stay until something clears them.
 */
#pragma once
// Small components used by the engine's object-model tests.
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneEvent.h"

namespace enginetest {

// Every call of every Recorder, as "name:Call".
std::vector<std::string>& Calls();

class Recorder : public engine::Component {
    ENGINE_TYPE(Recorder, engine::Component)
public:
    std::string label = "r";
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("label", label);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // With the default label, Awake adds "r:Awake". Recorders that share a label can't be told
    // apart in the log.
    void Note(const std::string& what) { Calls().push_back(label + ":" + what); }
};

// Runs before Recorders.
class EarlyRecorder : public Recorder {
    // Adds no behaviour; the earlier turn comes from the order of -100 given at registration.
    ENGINE_TYPE(EarlyRecorder, Recorder)
};

// A component with every kind of designer field.
struct Wave {
    int count = 0;
    float delay = 1.5f;
    std::vector<int> mines;
    void Reflect(engine::Reflector& r) {
        r.Field("count", count);
        r.Field("delay", delay);
        r.Field("mines", mines);
    }
};

enum class Mode { Idle = 0, Chase = 1 };

class Fields : public engine::Component {
    ENGINE_TYPE(Fields, engine::Component)
public:
    // A default such as 7 shows that loading left the field alone, where a zero would be
    // ambiguous.
    int number = 7;
    float speed = 2.5f;
    bool flag = false;
    std::string text = "default";
    engine::Vector3 offset{0, 0, 0};
    engine::Color tint{1, 1, 1, 1};
    Mode mode = Mode::Idle;
    std::vector<Wave> waves;
    engine::Ref<Fields> other;
    engine::Ref<engine::SceneObject> target;
    engine::TemplateRef<Fields> prefab;
    engine::SceneEvent<> onPing;
    engine::SceneEvent<int> onValue;

    // Not reflected, so these stay out of content and just show what the wired calls did.
    int pings = 0;
    int lastValue = 0;
    void Ping() { ++pings; }
    void SetValue(int v) { lastValue = v; }
    // A wired call whose content is broken: instantiating a template that does not load, say.
    void Break() { throw engine::ContentError("templates/broken.json", "", "cannot be used"); }
    // A wired call that rewires the event it was called from.
    void Unwire() { onPing.Calls().clear(); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("number", number);
        r.Field("speed", speed);
        r.Field("flag", flag);
        r.Field("text", text);
        r.Field("offset", offset);
        r.Field("tint", tint);
        r.Field("mode", mode);
        r.Field("waves", waves);
        r.Field("other", other);
        r.Field("target", target);
        r.Field("prefab", prefab);
        r.Field("onPing", onPing);
        r.Field("onValue", onValue);
        // Wired calls name their method by these strings, so renaming one breaks content that uses
        // it.
        r.Method("Ping", &Fields::Ping);
        r.Method("SetValue", &Fields::SetValue);
        r.Method("Break", &Fields::Break);
        r.Method("Unwire", &Fields::Unwire);
    }
};

}  // namespace enginetest
