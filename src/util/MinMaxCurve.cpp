/*
 * Evaluates both curves at one parameter and draws between the results.
 */
#include "src/util/MinMaxCurve.h"

#include "engine/platform/Random.h"

float MinMaxCurve::GetRandom(float lerpMinMax) const {
    return engine::Random::Range(min.Evaluate(lerpMinMax), max.Evaluate(lerpMinMax));
}
