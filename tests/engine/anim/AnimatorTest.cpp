/*
 * Checks an animator's parameter store: values are declared with a type in content, then read and
 * written through hashed names. A write with an unknown name or the wrong type is refused with a
 * warning, so the test counts warnings as well as values.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "tests/support/FrameHarness.h"

namespace engine {
namespace {

TEST(AnimatorTest, DeclaredParametersHoldTheirValuesAndUndeclaredOnesAreRefused) {
    testing::FrameHarness h;
    testing::LogCapture log;
    // The type numbers match the calls used below: 1 is a float, 3 an integer, 4 a bool and 9 a
    // trigger.
    SceneObject* o = h.Spawn(R"({ "name": "Ship", "components": [ { "type": "Animator", "parameters": [
        { "name": "Speed", "type": 1, "defaultFloat": 0.5 }, { "name": "Lives", "type": 3, "defaultInt": 3 },
        { "name": "Shielded", "type": 4 }, { "name": "Hit", "type": 9 } ] } ] })");
    auto* a = o->GetComponent<Animator>();
    const int speed = Animator::StringToHash("Speed"), lives = Animator::StringToHash("Lives");
    const int shielded = Animator::StringToHash("Shielded"), hit = Animator::StringToHash("Hit");
    EXPECT_EQ(speed, Animator::StringToHash("Speed"));
    // Names are case-sensitive.
    EXPECT_NE(speed, Animator::StringToHash("speed"));
    EXPECT_NE(Animator::StringToHash(""), 0);

    EXPECT_FLOAT_EQ(a->GetFloat(speed), 0.5f);
    EXPECT_EQ(a->GetInteger(lives), 3);
    a->SetFloat(speed, 2);
    a->SetInteger(lives, 1);
    a->SetBool(shielded, true);
    EXPECT_FLOAT_EQ(a->GetFloat(speed), 2);
    EXPECT_EQ(a->GetInteger(lives), 1);
    EXPECT_TRUE(a->GetBool(shielded));
    EXPECT_EQ(log.Count(LogType::Warning), 0u);

    // A trigger stays set until reset or consumed once.
    a->SetTrigger(hit);
    // GetBool only looks at a trigger; ConsumeTrigger also clears it, so a second consume returns
    // false.
    EXPECT_TRUE(a->GetBool(hit));
    a->ResetTrigger(hit);
    EXPECT_FALSE(a->ConsumeTrigger(hit));
    a->SetTrigger(hit);
    EXPECT_TRUE(a->ConsumeTrigger(hit));
    EXPECT_FALSE(a->ConsumeTrigger(hit));

    // Misspelt, or the wrong kind: nothing changes, and it says so.
    a->SetFloat(Animator::StringToHash("Sped"), 9);
    // Three refusals, one warning each: an undeclared name, an integer written to a float, and a
    // trigger set on a bool. HasParameter merely asks and adds none.
    a->SetInteger(speed, 9);
    a->SetTrigger(shielded);
    EXPECT_FLOAT_EQ(a->GetFloat(speed), 2);
    EXPECT_FALSE(a->HasParameter(Animator::StringToHash("Sped")));
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
}

}  // namespace
}  // namespace engine
