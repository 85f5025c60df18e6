/*
 * Compares what Gradient::Evaluate returns with an expected colour, one table row at a time. Small
 * builder functions set up the gradients, the list at the end pairs each with a time and a result,
 * and one parameterised body evaluates the rows. Colour keys and alpha keys are separate lists, so
 * an expected colour joins two independent lookups.
 */
#include "engine/anim/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

Gradient RedToBlueFading() {
    Gradient g;
    g.SetKeys({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return g;
}

struct GradientCase {
    const char* name;
    Gradient gradient;
    float time;
    Color expected;
};

class GradientTable : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientTable, Evaluates) {
    SCOPED_TRACE(GetParam().name);
    ExpectColor(GetParam().gradient.Evaluate(GetParam().time), GetParam().expected);
}

Gradient Inner() {
    Gradient g;
    // At 0.5 the colour is (0.5 - 0.2) / (0.8 - 0.2) = 0.5 of the way, an even mix; outside the
    // keys the nearest end colour holds.
    g.SetKeys({{Color::Red(), 0.2f}, {Color::Green(), 0.8f}}, {{0.5f, 0.4f}});
    return g;
}

Gradient Fixed() {
    Gradient g;
    // Fixed mode takes the first key at or after the time, or the last key beyond them all. At 0.5
    // that is the colour key at 0.75 but the alpha key at 0.5 itself: green with alpha 0.2.
    g.SetKeys({{Color::Red(), 0.25f}, {Color::Green(), 0.75f}}, {{0.2f, 0.5f}, {0.8f, 1.0f}});
    g.mode = GradientMode::Fixed;
    return g;
}

Gradient Unsorted() {
    Gradient g;
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    return g;
}

Gradient NoKeys() {
    Gradient g;
    g.SetKeys({}, {});
    return g;
}

Gradient KeyAlphaIgnored() {
    Gradient g;
    g.SetKeys({{Color(0.0f, 1.0f, 0.0f, 0.1f), 0.0f}}, {{0.6f, 0.0f}});
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    Gradient, GradientTable,
    ::testing::Values(GradientCase{"default is opaque white", Gradient(), 0.3f, Color::White()},
                      GradientCase{"blend quarter", RedToBlueFading(), 0.25f, Color(0.75f, 0, 0.25f, 0.75f)},
                      GradientCase{"blend end", RedToBlueFading(), 1.0f, Color(0, 0, 1, 0)},
                      GradientCase{"before first key", Inner(), 0.0f, Color(1, 0, 0, 0.5f)},
                      GradientCase{"after last key", Inner(), 1.0f, Color(0, 1, 0, 0.5f)},
                      GradientCase{"between inner keys", Inner(), 0.5f, Color(0.5f, 0.5f, 0, 0.5f)},
                      GradientCase{"fixed before first", Fixed(), 0.1f, Color(1, 0, 0, 0.2f)},
                      GradientCase{"fixed on a key", Fixed(), 0.25f, Color(1, 0, 0, 0.2f)},
                      GradientCase{"fixed takes next key", Fixed(), 0.5f, Color(0, 1, 0, 0.2f)},
                      GradientCase{"fixed past last", Fixed(), 0.9f, Color(0, 1, 0, 0.8f)},
                      GradientCase{"unsorted keys", Unsorted(), 0.25f, Color(0.75f, 0, 0.25f, 0.75f)},
                      GradientCase{"no keys", NoKeys(), 0.5f, Color::White()},
                      GradientCase{"colour key alpha ignored", KeyAlphaIgnored(), 0.5f,
                                   Color(0, 1, 0, 0.6f)}),
    [](const auto& info) {
        std::string n = info.param.name;
        // gtest allows only letters, digits and underscores in these names, so "blend end" becomes
        // "blend_end".
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace engine
