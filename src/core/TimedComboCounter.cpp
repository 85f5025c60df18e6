/*
 * Runs a combo score against a countdown and announces changes through events that can be wired in
 * assets. Initialize supplies the bounds that later calls clamp to, so it or the reflected
 * settings must come first. AddComboScore and AddTime start a stopped counter themselves; Update
 * counts down and calls StopTimer at zero.
 */
#include "src/core/TimedComboCounter.h"

#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(TimedComboCounter)

void TimedComboCounter::Initialize(const FloatSetting& time, const IntSetting& combo) {
    timeSettings = time;
    comboSettings = combo;
    // Only the upper time bound is announced; the score and remaining time keep their old values
    // until a start.
    onComboTimeMaxChange.Invoke(time.max);
    isRunning = false;
    onIsRunning.Invoke(false);
}

void TimedComboCounter::StartTimer() {
    StartTimer(timeSettings.start);
}

void TimedComboCounter::StartTimer(float start) {
    comboScore = comboSettings.start;
    comboTimer = timeSettings.Clamp(start);
    onComboTimerChange.Invoke(comboTimer);
    isRunning = true;
    onIsRunning.Invoke(true);
}

int32_t TimedComboCounter::AddComboScore(int32_t add) {
    if (isRunning) {
        // Summed in 64 bits so a large add cannot overflow before clamping. With bounds 0 to 10, a
        // score of 8 plus 5 gives 13, stored as 10.
        int64_t sum = int64_t(comboScore) + add;
        int64_t clamped =
            sum < comboSettings.min ? comboSettings.min : (sum > comboSettings.max ? comboSettings.max : sum);
        comboScore = static_cast<int32_t>(clamped);
    } else {
        StartTimer();
    }
    // Serves both branches, as StartTimer sets the score without announcing it.
    onComboCounterChange.Invoke(comboScore);
    return comboScore;
}

void TimedComboCounter::AddTime(float add) {
    if (!isRunning) {
        StartTimer(timeSettings.start + add);
        return;
    }
    comboTimer = timeSettings.Clamp(comboTimer + add);
    onComboTimerChange.Invoke(comboTimer);
}

void TimedComboCounter::StopTimer() {
    isRunning = false;
    // Falls to the lower bound, which may differ from the start value the next combo begins with.
    comboScore = comboSettings.min;
    onComboCounterChange.Invoke(comboScore);
    onIsRunning.Invoke(false);
}

void TimedComboCounter::Update() {
    if (!isRunning) return;
    comboTimer -= engine::Time::DeltaTime();
    // Announced before the zero check, so the last value can be below zero: 0.01 left less a 0.02
    // frame gives -0.01.
    onComboTimerChange.Invoke(comboTimer);
    if (comboTimer <= 0) StopTimer();
}

void TimedComboCounter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("onComboCounterChange", onComboCounterChange);
    r.Field("onComboTimeMaxChange", onComboTimeMaxChange);
    r.Field("onComboTimerChange", onComboTimerChange);
    r.Field("onIsRunning", onIsRunning);
    r.Field("timeSettings", timeSettings);
    r.Field("comboSettings", comboSettings);
    // The cast picks the overload without a parameter.
    r.Method("StartTimer", static_cast<void (TimedComboCounter::*)()>(&TimedComboCounter::StartTimer));
    r.Method("StopTimer", &TimedComboCounter::StopTimer);
    r.Method("AddTime", &TimedComboCounter::AddTime);
    // Wired calls discard the result.
    r.Method(engine::MethodInfo{"AddComboScore", engine::MethodArgIndex<int32_t>(),
                                [](engine::Object& o, const engine::MethodArg& a) {
                                    static_cast<TimedComboCounter&>(o).AddComboScore(
                                        engine::MethodArgAs<int32_t>(a));
                                }});
}
