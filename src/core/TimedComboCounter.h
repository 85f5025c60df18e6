#pragma once
// Counts a combo that lapses when its timer runs out. The remaining time counts down with the frame's
// scaled delta time while the combo runs.
#include <cstdint>

#include "engine/core/Component.h"
#include "src/core/FloatSetting.h"
#include "src/core/IntSetting.h"
#include "src/util/TypedEvents.h"

class TimedComboCounter : public engine::Component {
    ENGINE_TYPE(TimedComboCounter, engine::Component)
public:
    IntEvent onComboCounterChange;
    // The largest remaining time possible.
    FloatEvent onComboTimeMaxChange;
    FloatEvent onComboTimerChange;
    BoolEvent onIsRunning;
    bool isRunning = false;
    // Start time and bounds of the remaining time, seconds.
    FloatSetting timeSettings;
    // Start value and bounds of the combo.
    IntSetting comboSettings;
    float comboTimer = 0;
    int32_t comboScore = 0;

    float ComboScore() const { return static_cast<float>(comboScore); }
    float ComboTimer() const { return comboTimer; }

    // Stores both settings, announces time.max and reports the counter as stopped.
    void Initialize(const FloatSetting& time, const IntSetting& combo);
    // StartTimer(timeSettings.start), the raw start.
    void StartTimer();
    // The combo restarts at its start value with the remaining time clamped to the time bounds.
    void StartTimer(float start);
    // Running: adds within the combo bounds. Stopped: starts the combo at its start value (add is not
    // counted). Either way the new value is announced and returned.
    int32_t AddComboScore(int32_t add);
    // Stopped: starts with timeSettings.start + add. Running: adds within the time bounds.
    void AddTime(float add);
    // Stops and drops the combo to comboSettings.min.
    void StopTimer();

    void Update() override;

    void Reflect(engine::Reflector& r) override;
};
