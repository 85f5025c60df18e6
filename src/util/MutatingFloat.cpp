/*
 * Moves a value by random draws blended with its current position, at once or through a stored
 * goal. The shorter overloads fill in the frame time and the shared generator.
 */
#include "src/util/MutatingFloat.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

float MutatingFloat::Mutate() {
    value = engine::Mathf::Lerp(value, range.GetRandom(), mutation);
    return value;
}

void MutatingFloat::MutateGoal() {
    MutateGoal(engine::Random::Shared());
}

void MutatingFloat::MutateGoal(engine::RandomGenerator& from) {
    newValue = engine::Mathf::Lerp(value, range.GetRandom(from), mutation);
}

float MutatingFloat::MutateOverTime() {
    return MutateOverTime(engine::Time::DeltaTime());
}

float MutatingFloat::MutateOverTime(float deltaTime) {
    return MutateOverTime(deltaTime, engine::Random::Shared());
}

float MutatingFloat::MutateOverTime(float deltaTime, engine::RandomGenerator& from) {
    // The NaN test is needed because NaN equals nothing, so the comparison alone would not request
    // the first goal.
    if (std::isnan(newValue) || value == newValue) MutateGoal(from);
    value = engine::Mathf::MoveTowards(value, newValue, deltaTime * speed);
    return value;
}
