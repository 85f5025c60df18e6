#include "src/util/MutatingFloat.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

float MutatingFloat::Mutate() {
    value = engine::Mathf::Lerp(value, range.GetRandom(), mutation);
    return value;
}

void MutatingFloat::MutateGoal() {
    newValue = engine::Mathf::Lerp(value, range.GetRandom(), mutation);
}

float MutatingFloat::MutateOverTime() {
    return MutateOverTime(engine::Time::DeltaTime());
}

float MutatingFloat::MutateOverTime(float deltaTime) {
    if (std::isnan(newValue) || value == newValue) MutateGoal();
    value = engine::Mathf::MoveTowards(value, newValue, deltaTime * speed);
    return value;
}
