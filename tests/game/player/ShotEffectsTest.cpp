// The small pieces around the shots: the blast's grow-stay-shrink, the preview shot of the skins screen,
// the preview's drag area, and the ship under the end sequence.
#include <gtest/gtest.h>

#include "engine/ui/EventData.h"
#include "src/game/frame/EndSequence.h"
#include "src/game/player/Explosion.h"
#include "src/game/player/SimpleProjectile.h"
#include "src/game/player/UI_ShipDragHandler.h"
#include "src/ui/UI_PlayerSkins.h"
#include "tests/game/player/PlayerTestSupport.h"

using namespace engine;
using namespace playertest;

namespace {

class ShotEffectsTest : public PlayerTest {};

// The checks fall at about 0.02, 0.32, 0.57 and 0.77 s. At 0.57 s the blast is already shrinking,
// earlier than 0.2 + 0.5 = 0.7 s, so the stay is not added after the growth but includes it.
TEST_F(ShotEffectsTest, ATweenedBlastGrowsToItsScaleStaysThenShrinksAwayAndAPlainOneJustGoes) {
    SceneObject* o = h.Create("Blast");
    o->GetTransform().SetLocalScale(Vector3(4.0f));
    auto* blast = o->AddComponent<Explosion>();
    blast->dontTween = false;
    blast->tweenDuration = 0.2f;
    blast->stayDuration = 0.5f;
    blast->hideDuration = 0.1f;
    h.Step();
    EXPECT_LT(o->GetTransform().LocalScale().x, 2.0f);  // growing from zero
    h.StepSeconds(0.3f);
    ExpectVec(o->GetTransform().LocalScale(), Vector3(4.0f), 1e-3f);
    h.StepSeconds(0.25f);
    EXPECT_LT(o->GetTransform().LocalScale().x, 4.0f);
    // The raw pointer must not be used once the object is destroyed. The Ref turns false at that
    // moment and can still be asked.
    Ref<SceneObject> ref(o);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ref);

    SceneObject* plain = h.Create("Plain");
    plain->AddComponent<Explosion>()->stayDuration = 0.1f;
    Ref<SceneObject> plainRef(plain);
    h.StepSeconds(0.15f);
    EXPECT_FALSE(plainRef);

    SceneObject* forever = h.Create("Forever");
    // A stay of zero means the blast remains, not that it goes at once.
    forever->AddComponent<Explosion>()->stayDuration = 0;
    Ref<SceneObject> foreverRef(forever);
    h.StepSeconds(2);
    EXPECT_TRUE(foreverRef);
}

TEST_F(ShotEffectsTest, APreviewShotFliesStraightForItsTimeThenGoes) {
    SceneObject* o = h.Create("Preview");
    o->GetTransform().SetPosition(Vector3(0, 100, 0));
    o->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    auto* shot = o->AddComponent<SimpleProjectile>();
    shot->speed = 6;
    shot->aliveDuration = 1;
    ProjectileLevelData looks;
    looks.scale = Vector3(3.0f);
    shot->projectileVisuals = {looks};
    shot->SetColors(0);
    // Index 5 is past the only entry, and the scale from that entry must survive the call.
    shot->SetColors(5);
    ExpectVec(o->GetTransform().LocalScale(), Vector3(3.0f));
    Ref<SceneObject> ref(o);
    // The yaw of 90 degrees turns forward to +x, and 30 frames are 0.5 s, so 6 * 0.5 = 3 units.
    // The height stays at 100 because this shot does not follow the planet's curve.
    h.Step(30);
    ExpectVec(o->GetTransform().Position(), Vector3(3, 100, 0), 1e-3f);
    // This makes 61 frames in all, one more than the lifetime of 1 s.
    h.Step(31);
    EXPECT_FALSE(ref);
}

TEST_F(ShotEffectsTest, DraggingThePreviewDragsTheSkinsRail) {
    auto* screen = h.Add<UI_PlayerSkins>("Skins");
    auto* handler = h.Add<UI_ShipDragHandler>("Preview");
    handler->skinsScreen = screen;
    ui::PointerEventData data;
    // The events are called by hand in the order of a real drag. The flag rises with the first and
    // falls only with the last.
    handler->OnBeginDrag(data);
    EXPECT_TRUE(screen->dragging);
    handler->OnDrag(data);
    EXPECT_TRUE(screen->dragging);
    handler->OnEndDrag(data);
    EXPECT_FALSE(screen->dragging);
}

TEST_F(ShotEffectsTest, UnderTheEndSequenceTheShipDrivesFasterWithoutFiringAndStopsAtGameOver) {
    auto* end = h.Add<EndSequence>("EndSequence");
    Ship s = MakeShip();
    s.controller->alwaysRetarget = false;
    s.controller->forwardMovement = 3;
    SceneObject* jets = h.Create("EndJets", &s.model->GetTransform());
    s.model->endSequenceParticle = jets;
    h.Step();
    EXPECT_FALSE(jets->ActiveSelf());
    s.controller->UnlockPowerUp(PowerUpType::MultiShot, 1);

    end->isRunning = true;
    s.controller->PrepareShipForEndSequence();
    EXPECT_TRUE(jets->ActiveSelf());
    EXPECT_FLOAT_EQ(s.controller->moveSpeed, 6);
    s.joystick->SetDirection(Vector2(0, 1));
    h.StepSeconds(2);
    EXPECT_EQ(s.controller->shootingPattern.VolleysFired(), 0);
    EXPECT_TRUE(s.controller->isDiagonalActive);  // no expiry while it runs
    // Two seconds at speed 6 make a path of 12 units, and the planet's curve takes a little off
    // that along z.
    EXPECT_LT(s.object->GetTransform().Position().z, -10.0f);

    end->gameOver = true;
    // One frame lets the ship notice the end before its position is noted. The stick is still held
    // up, so standing still afterwards comes from gameOver and not from missing input.
    h.Step();
    const Vector3 parked = s.object->GetTransform().Position();
    h.Step(30);
    ExpectVec(s.object->GetTransform().Position(), parked);
    s.controller->SwitchToInGameJets();
    EXPECT_FALSE(jets->ActiveSelf());
}

}  // namespace
