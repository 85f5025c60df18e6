#pragma once
// The manager's per-tween state. Private to engine/tween; everyone else holds handles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

struct SequenceItem {
    double start = 0.0;
    double span = 0.0;  // delay plus all loops of the child
    TweenId child;      // none for callbacks and intervals
    std::function<void()> callback;
    bool IsCallback() const { return static_cast<bool>(callback); }
};

struct TweenRecord {
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;  // dead; the slot is freed once no dispatch is running
    bool isSequence = false;
    bool paused = false;
    bool started = false;        // start values read (after the delay)
    bool completeFired = false;  // reached its end since it last ran below it
    bool useUnscaled = false;

    float duration = 0.0f;  // one loop
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;

    Ease ease = DEFAULT_EASE;
    float overshoot = DEFAULT_EASE_OVERSHOOT;
    float period = DEFAULT_EASE_PERIOD;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<float(float)> customEase;

    double elapsed = -1.0;  // time run since the start, loops included; -1 before the first step

    std::unique_ptr<ITweenPlugin> plugin;  // tweeners

    // Sequences: items in insertion order (sorted by start when the sequence starts), the start of the
    // item added last (for Join), and where the walk stands: loop index and position inside it (-1 before
    // the first step).
    std::vector<SequenceItem> items;
    double lastItemStart = 0.0;
    int walkLoop = 0;
    double walkLocal = -1.0;

    const void* target = nullptr;
    std::function<bool()> alive;
    TweenId parent;  // the sequence driving this tween, if any

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool Endless() const { return loops < 0; }
    bool Nested() const { return parent.generation != 0; }
    double TotalDuration() const;  // infinite for endless tweens
};

}  // namespace engine::detail
