// The object model alone, on a bare engine (no physics, UI or render modules): creating, enabling, starting,
// stepping routines of and destroying N objects with one component each, for N = 1k, 10k and 100k; an idle
// scene of 10k objects stepping; a few objects made and destroyed a frame in a large scene; and unloading a
// scene of 20k objects. Each tenfold step in N should cost about tenfold.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// No per-frame calls: what most scene objects (walls, pickups waiting, UI pieces) look like to the frame.
class Idle : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

Routine Loop(int* count) {
    while (true) {
        ++*count;
        co_await NextFrame{};
    }
}

class Looper : public Component {
public:
    int count = 0;
    void Start() override { StartRoutine(Loop(&count)); }
};

std::unique_ptr<Engine> BareEngine() {
    EngineSettings s;
    s.createModules = false;
    return std::make_unique<Engine>(s);
}

template <class T>
std::vector<SceneObject*> Fill(Engine& e, int n, bool active = true) {
    std::vector<SceneObject*> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = e.CreateObject("O");
        if (!active) o->SetActive(false);
        o->AddComponent<T>();
        out.push_back(o);
    }
    return out;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void BM_Create(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto e = BareEngine();
        Fill<Ticker>(*e, n);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Create)->Apply(Sizes);

void BM_Enable(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = BareEngine();
        auto objects = Fill<Ticker>(*e, n, false);
        state.ResumeTiming();
        for (SceneObject* o : objects)
            o->SetActive(true);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Enable)->Apply(Sizes);

// The first step after creation: every Start, then the first Update of each.
void BM_Start(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = BareEngine();
        Fill<Ticker>(*e, n);
        state.ResumeTiming();
        e->Step(FRAME);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Start)->Apply(Sizes);

// One step in which every object's routine resumes once.
void BM_RoutineStep(benchmark::State& state) {
    const int n = int(state.range(0));
    auto e = BareEngine();
    Fill<Looper>(*e, n);
    e->Step(FRAME);
    for (auto _ : state)
        e->Step(FRAME);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["routines"] = double(e->Routines().Count());
}
BENCHMARK(BM_RoutineStep)->Apply(Sizes);

// Half the objects destroyed in one frame, in scattered order, and the step that frees them.
void BM_Destroy(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = BareEngine();
        auto objects = Fill<Ticker>(*e, n);
        e->Step(FRAME);
        state.ResumeTiming();
        for (size_t i = 0; i < objects.size(); i += 2)
            e->Destroy(objects[i]);
        e->Step(FRAME);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n / 2);
}
BENCHMARK(BM_Destroy)->Apply(Sizes);

// A few objects made and destroyed every frame in a large, idle scene: what play does all the time. The
// frame's cost should not grow with the scene.
void BM_ChurnInLargeScene(benchmark::State& state) {
    auto e = BareEngine();
    auto objects = Fill<Idle>(*e, int(state.range(0)));
    e->Step(FRAME);
    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            e->Destroy(objects[next]);
            SceneObject* o = e->CreateObject("O");
            o->AddComponent<Idle>();
            objects[next] = o;
            next = (next + 97) % objects.size();  // scattered through the scene
        }
        e->Step(FRAME);
    }
}
BENCHMARK(BM_ChurnInLargeScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A started scene of 10k objects in which nothing has per-frame work.
void BM_IdleStep(benchmark::State& state) {
    auto e = BareEngine();
    Fill<Idle>(*e, 10000);
    e->Step(FRAME);
    for (auto _ : state)
        e->Step(FRAME);
}
BENCHMARK(BM_IdleStep)->Unit(benchmark::kMicrosecond);

// The same idle scene with every registered module (physics, tweens, UI, render lists) in the frame.
void BM_IdleStepWithModules(benchmark::State& state) {
    Engine e;
    Fill<Idle>(e, 10000);
    e.Step(FRAME);
    for (auto _ : state)
        e.Step(FRAME);
}
BENCHMARK(BM_IdleStepWithModules)->Unit(benchmark::kMicrosecond);

// Unloading a scene of 20k objects: 2k roots with nine children each.
void BM_UnloadScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = BareEngine();
        Scene& scene = e->CreateScene("Big");
        for (int i = 0; i < 2000; ++i) {
            SceneObject* root = e->CreateObjectIn(scene, "Root");
            root->AddComponent<Ticker>();
            for (int k = 0; k < 9; ++k)
                e->CreateObjectIn(scene, "Child", &root->GetTransform())->AddComponent<Idle>();
        }
        e->Step(FRAME);
        state.ResumeTiming();
        e->UnloadScene(scene);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnloadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
