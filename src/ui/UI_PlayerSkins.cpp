/*
 * Lays out one ship model per skin beside a rail and keeps a single selected index that the
 * arrows, a swipe or a drag change. Building waits until the skins controller reports its state,
 * and Update does nothing before that. Each change of index ends in Refresh, which passes the
 * selection on to the skins controller, the power-up badge, the upgrade menu and the arrows.
 * Update then eases the rail towards the selected ship and fires its pattern. While the dragging
 * flag is set, by a touch or by the showcase, both easing and firing stop.
 */
#include "src/ui/UI_PlayerSkins.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "src/game/player/PlayerShip.h"
#include "src/game/progression/PlayerSkinsController.h"
#include "src/game/progression/UnlockableController.h"
#include "src/ui/UI_UniquePowerUp.h"
#include "src/ui/UpgradeMenu.h"
#include "src/uikit/SetTextCore.h"

ENGINE_REGISTER_TYPE(UI_PlayerSkins)

engine::Ref<UI_PlayerSkins> UI_PlayerSkins::instance;

void UI_PlayerSkins::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("left", left);
    r.Field("right", right);
    r.Field("shipsParent", shipsParent);
    r.Field("moveHandle", moveHandle);
    r.Field("spacing", spacing);
    r.Field("lerpSpeed", lerpSpeed);
    r.Field("lockedMaterial", lockedMaterial);
    r.Field("playerSkins", playerSkins);
    r.Field("unlockableController", unlockableController);
    r.Field("playMoreToUnlockText", playMoreToUnlockText);
    r.Field("swipeBuffer", swipeBuffer);
    r.Field("simpleProjectile", simpleProjectile);
    r.Field("fireInterval", fireInterval);
    r.Field("upgradeShotInterval", upgradeShotInterval);
    r.Field("showcaseDuration", showcaseDuration);
    r.Field("showcaseEndDelay", showcaseEndDelay);
    r.Field("showcaseStartDelay", showcaseStartDelay);
    r.Field("onShipUsable", onShipUsable);
    r.Method("Previous", &UI_PlayerSkins::Previous);
    r.Method("Next", &UI_PlayerSkins::Next);
}

// The assigned controller wins over the shared instance. The result can still be null, so callers
// test it.
PlayerSkinsController* UI_PlayerSkins::Skins() const {
    return playerSkins ? playerSkins.Get() : PlayerSkinsController::Instance();
}
UnlockableController* UI_PlayerSkins::Unlocks() const {
    return unlockableController ? unlockableController.Get() : UnlockableController::Instance();
}
// The size is converted to a signed number before 1 is taken off, so an empty list gives -1,
// raised to 0, instead of wrapping round. The result is therefore a valid upper bound for the
// clamps in Step and StopDragging.
int32_t UI_PlayerSkins::LastIndex() const {
    PlayerSkinsController* skins = Skins();
    return skins ? std::max<int32_t>(0, int32_t(skins->playerSkins.size()) - 1) : 0;
}

void UI_PlayerSkins::Awake() {
    instance = this;
    mainCam = engine::Camera::Main();
    // Takes the reflected interval in place of the member's default, so the first fire level lasts
    // a full interval.
    upgradeShotTimer = upgradeShotInterval;
}

void UI_PlayerSkins::Start() {
    StartRoutine(BuildWhenLoaded());
}

engine::Routine UI_PlayerSkins::BuildWhenLoaded() {
    // The ships and the selection come from the saved skins: wait for the save manager to hand them over.
    if (PlayerSkinsController* skins = Skins(); skins && !skins->State())
        co_await engine::WaitUntil([this] {
            // Looked up again at each check because the controller may go away during the wait. A
            // null one ends the wait too, and Build copes with having no skins.
            PlayerSkinsController* s = Skins();
            return !s || s->State();
        });
    Build();
}

// Expects the skins to be loaded, and must run once: a second run would add the button listeners
// and the ships again.
void UI_PlayerSkins::Build() {
    if (engine::ui::Button* b = left.Get()) b->onClick.AddListener(this, [this] { Previous(); });
    if (engine::ui::Button* b = right.Get()) b->onClick.AddListener(this, [this] { Next(); });
    if (engine::SceneObject* o = playMoreToUnlockText.Get()) {
        playMoreText = o->GetComponent<SetTextCore>();
        o->SetActive(false);
    }
    PlayerSkinsController* skins = Skins();
    engine::SceneObject* rail = moveHandle.Get();
    engine::SceneObject* parent = shipsParent.Get();
    // Second attempt, for the case where no main camera existed yet in Awake.
    if (!mainCam) mainCam = engine::Camera::Main();
    if (skins && rail) {
        for (size_t k = 0; k < skins->playerSkins.size(); ++k) {
            const PlayerSkin& skin = skins->playerSkins[k];
            // Ship k stands k spacings to the right of the rail's position: with a spacing of 50
            // the third ship is at 100.
            const float offset = float(k) * spacing;
            std::ostringstream name;
            name << "ShipHolder " << offset;
            engine::SceneObject* holder = engine::Engine::Current().CreateObject(
                name.str(), parent ? &parent->GetTransform() : nullptr);
            holder->GetTransform().SetPosition(rail->GetTransform().Position() +
                                               engine::Vector3(1, 0, 0) * offset);
            holder->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
            PlayerShip* ship =
                skin.shipTemplate.IsSet() ? skin.shipTemplate.Instantiate(&holder->GetTransform()) : nullptr;
            // Stored even when null, so that an index into ships is also the index of the skin.
            // FireVolley relies on this.
            ships.emplace_back(ship);
            if (!ship) continue;
            PlayerShip::SetShown(ship->inGameParticle, false);
            if (!skin.IsUnlocked() && lockedMaterial)
                for (engine::MeshRenderer* mesh :
                     ship->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
                    mesh->sharedMaterial = lockedMaterial;
                    mesh->ResetMaterial();
                }
        }
    }
    currentSkinIndex = skins ? skins->CurrentSkin() : 0;
    // Places the rail on the saved ship at once, without easing: index 2 with a spacing of 50
    // gives x = -100.
    if (rail)
        rail->GetTransform().SetLocalPosition(engine::Vector3(-spacing * float(currentSkinIndex), 0, 0));
    // Recreated here because the member was constructed with a fixed 0.05, not with the reflected
    // fireInterval.
    attackTimer = Timer(fireInterval);
    attackTimer.Start();
    // Opens the gate in Update, now that ships, index and timer are all set.
    built = true;
    Refresh();
}

void UI_PlayerSkins::OnDestroy() {
    // Cleared only if it still points here, so another screen that has registered itself since
    // keeps its place.
    if (instance.Get() == this) instance = nullptr;
}

// The clamp keeps the index on a real ship: stepping by -1 from ship 0 stays at 0.
void UI_PlayerSkins::Step(int32_t delta) {
    currentSkinIndex = std::clamp(currentSkinIndex + delta, 0, LastIndex());
    Refresh();
}

// Subtracts the victories already won from the number the unlock needs. Wins are not read from a
// counter but worked back from the unlock progress.
int32_t UI_PlayerSkins::PlanetsLeft(const Unlockable* unlock) const {
    UnlockableController* unlocks = Unlocks();
    if (!unlocks) return -1;
    const int32_t needed = unlocks->GetPlanetCountNeeded(unlock);
    // A negative count is passed on as the mark for an unlock that cannot come. A step of zero or
    // less would make the division below meaningless, so the full count is returned.
    if (needed < 0 || unlocks->unlockProgressionPerVictory <= 0) return needed;
    // Wins already counted: every unlocked item and the progress towards the next one.
    int32_t unlocked = 0;
    for (const auto& u : unlocks->unlockables)
        if (u && u->IsUnlocked()) ++unlocked;
    // Each unlocked item counts as one full bar. With 2 items unlocked, progress 0.5 and 0.25 per
    // victory, (2 + 0.5) / 0.25 = 10 wins, so an unlock needing 12 leaves 2.
    const float won = (float(unlocked) + unlocks->UnlockProgression()) / unlocks->unlockProgressionPerVictory;
    // Rounding to the nearest absorbs float error, where truncation would turn 9.9999 wins into 9.
    // The lower bound of 0 covers more wins than needed.
    return std::max<int32_t>(0, needed - int32_t(std::lround(won)));
}

// Brings everything that depends on currentSkinIndex up to date. Code that changes the index must
// call it afterwards; the rail is not moved here but follows in Update.
void UI_PlayerSkins::Refresh() {
    // The new ship starts from its first fire level, which also keeps a level of the previous ship
    // from being used on a shorter pattern.
    currentShotLevel = 0;
    PlayerSkinsController* skins = Skins();
    const PlayerSkin* skin = skins ? skins->GetSkin(currentSkinIndex) : nullptr;

    if (UI_UniquePowerUp* badge = UI_UniquePowerUp::instance.Get()) {
        // The conditional yields a temporary vector, which this reference keeps alive until the
        // end of the block.
        const std::vector<PowerUpData>& own =
            skins ? skins->GetDroppablePowerUps(currentSkinIndex) : std::vector<PowerUpData>{};
        if (own.empty())
            badge->HideUniquePowerUp();
        else
            for (const PowerUpData& p : own)
                badge->SetUniquePowerUp(p.powerUpType);
    }

    // A missing skin counts as unlocked. So when unlocked is false, skin is not null and can be
    // read for the planet text below.
    const bool unlocked = !skin || skin->IsUnlocked();
    // Locked skins are passed on as well; whether the ship can be played is reported separately
    // through onShipUsable.
    if (skins && skin) skins->SetCurrentSkin(currentSkinIndex);
    if (engine::SceneObject* o = playMoreToUnlockText.Get()) {
        o->SetActive(!unlocked);
        if (!unlocked)
            if (SetTextCore* text = playMoreText.Get()) text->SetText(PlanetsLeft(skin->unlock.Get()));
    }
    UpgradeMenu* menu = UpgradeMenu::instance.Get();
    if (menu) menu->UpdateSelectionButton(currentSkinIndex);
    onShipUsable.Invoke(unlocked);

    // Each arrow disappears at its own end of the row; with a single ship both are hidden.
    if (engine::ui::Button* b = left.Get()) b->GetGameObject().SetActive(currentSkinIndex > 0);
    if (engine::ui::Button* b = right.Get()) b->GetGameObject().SetActive(currentSkinIndex < LastIndex());

    if (menu) menu->InitializeUpgrades(currentSkinIndex);
}

// Projects the first pointer onto the rail's depth, so that a finger movement and the rail's
// movement are measured in the same world units. With no pointer the screen origin is used, and
// with no camera the raw screen position is returned.
engine::Vector3 UI_PlayerSkins::PointerWorld() const {
    const engine::InputState& in = engine::ui::UiInput::State();
    engine::Vector2 screen(0.0f);
    if (!in.Pointers().empty()) screen = in.Pointers().front().position;
    if (!mainCam) return engine::Vector3(screen.x, screen.y, 0);
    const engine::SceneObject* rail = moveHandle.Get();
    const engine::Vector3 railPos = rail ? rail->GetTransform().Position() : engine::Vector3(0.0f);
    const engine::Transform& cam = mainCam->GetTransform();
    // Distance to the rail along the view direction, not in a straight line. The minimum keeps the
    // depth positive when the rail is level with or behind the camera.
    const float depth = std::max(0.01f, glm::dot(railPos - cam.Position(), cam.Forward()));
    return mainCam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
}

void UI_PlayerSkins::StartDragging() {
    beginSwipeTime = engine::Time::Elapsed();
    // initialPos stays fixed to give the swipe its direction, while lastPos moves on every frame
    // to give the drag its steps.
    lastPos = initialPos = PointerWorld();
    dragging = true;
}

// Turns a release into a ship index. A quick one moves by a single ship in the swipe's direction;
// a slower one takes the ship nearest to where the rail was left. Update then eases the rail
// there.
void UI_PlayerSkins::StopDragging() {
    dragging = false;
    int32_t index = currentSkinIndex;
    const engine::SceneObject* rail = moveHandle.Get();
    const float railX = rail ? rail->GetTransform().LocalPosition().x : 0.0f;
    if (engine::Time::Elapsed() <= beginSwipeTime + swipeBuffer) {
        // A pointer that moved left has a smaller x than at the start, so the difference is
        // positive and the next ship is chosen.
        index = currentSkinIndex + (initialPos.x - PointerWorld().x > 0 ? 1 : -1);
    } else if (railX > 0) {
        // The rail was pulled past the first ship. Without this case fabs would mirror it onto
        // another ship: x = 60 with a spacing of 50 would give ship 1.
        index = 0;
    } else if (spacing > 0) {
        // For example x = -130 with a spacing of 50 is 2.6, so ship 3. A spacing of 0 skips this
        // division and keeps the current ship.
        index = int32_t(std::nearbyint(std::fabs(railX) / spacing));  // halves go to the even ship
    }
    // Needed for a swipe at either end and for a rail dragged beyond the last ship.
    currentSkinIndex = std::clamp(index, 0, LastIndex());
    Refresh();
}

void UI_PlayerSkins::UpdateShipSelection(engine::Vector2 delta) {
    if (engine::SceneObject* rail = moveHandle.Get()) {
        engine::Transform& t = rail->GetTransform();
        t.SetLocalPosition(t.LocalPosition() + engine::Vector3(delta.x, 0, 0));
    }
}

void UI_PlayerSkins::PrepareForSkinShowcase() {
    // Stops Update from easing the rail back to the selected ship before ShowcaseSkinsRoutine
    // takes over; that routine clears the flag.
    dragging = true;
    PlayerSkinsController* skins = Skins();
    const size_t count = skins ? skins->playerSkins.size() : 0;
    // From the last ship back to the first.
    if (engine::SceneObject* rail = moveHandle.Get())
        rail->GetTransform().SetLocalPosition(
            engine::Vector3(-spacing * float(count > 0 ? count - 1 : 0), 0, 0));
}

// Slides the rail from the last ship to the first in showcaseDuration seconds. The selected index
// is left alone, so once the flag is cleared Update eases the rail back to the selected ship.
engine::Routine UI_PlayerSkins::ShowcaseSkinsRoutine() {
    co_await engine::WaitForSeconds(showcaseStartDelay);
    PlayerSkinsController* skins = Skins();
    const size_t count = skins ? skins->playerSkins.size() : 0;
    const float m = spacing * float(count > 0 ? count - 1 : 0);
    dragging = true;
    // Writes an absolute position, so a shift made by a touch during the showcase is overwritten
    // on the next frame.
    auto setX = [this](float x) {
        if (engine::SceneObject* rail = moveHandle.Get())
            rail->GetTransform().SetLocalPosition(engine::Vector3(x, 0, 0));
    };
    setX(-m);
    for (float t = 0; t < 1;) {
        co_await engine::NextFrame();
        // A duration of zero or less finishes in one frame instead of dividing by zero.
        t += showcaseDuration > 0 ? engine::Time::DeltaTime() / showcaseDuration : 1.0f;
        setX(engine::Mathf::Lerp(-m, 0, t));
    }
    // The last step can carry t past 1, so the end position is set exactly.
    setX(0);
    // Cleared before the end delay, so easing and firing resume while the routine is still
    // waiting.
    dragging = false;
    co_await engine::WaitForSeconds(showcaseEndDelay);
}

void UI_PlayerSkins::Update() {
    if (!built) return;
    engine::SceneObject* rail = moveHandle.Get();
    if (dragging) {
        // The showcase drives the rail itself; a touch drag follows the pointer.
        const engine::Vector3 p = PointerWorld();
        // Without this test the fallback position of PointerWorld would be taken for a finger
        // movement.
        if (!engine::ui::UiInput::State().Pointers().empty())
            UpdateShipSelection(engine::Vector2(p.x - lastPos.x, 0));
        lastPos = p;
        return;
    }
    PlayerSkinsController* skins = Skins();
    // Not reached while dragging, so the time left on the current fire level is held.
    upgradeShotTimer -= engine::Time::DeltaTime();
    if (upgradeShotTimer <= 0) {
        upgradeShotTimer = upgradeShotInterval;
        const size_t levels = skins ? skins->GetFirePattern(currentSkinIndex).size() : 0;
        // Cycles through the levels: with three the order is 0, 1, 2, 0. An empty pattern stays at
        // 0.
        currentShotLevel = size_t(currentShotLevel + 1) < levels ? currentShotLevel + 1 : 0;
    }
    // Tested once a frame, so a long frame yields one volley however many intervals it spans.
    if (attackTimer.IsDone()) {
        attackTimer.Start();
        FireVolley();
    }
    if (rail) {
        engine::Transform& t = rail->GetTransform();
        const float target = -spacing * float(currentSkinIndex);
        // Covers a share of the remaining distance each frame: at 0.016 s and a lerpSpeed of 8
        // about 13 percent. The upper clamp matters on long frames, where 0.2 s would give 1.6 and
        // overshoot the ship.
        if (!engine::Mathf::Approximately(t.LocalPosition().x, target))
            t.SetLocalPosition(glm::mix(t.LocalPosition(), engine::Vector3(target, 0, 0),
                                        std::clamp(engine::Time::DeltaTime() * lerpSpeed, 0.0f, 1.0f)));
    }
}

// Fires one projectile for each direction of the current level from each socket of the ship: 3
// directions and 2 sockets make 6 shots.
void UI_PlayerSkins::FireVolley() {
    PlayerSkinsController* skins = Skins();
    const PlayerSkin* skin = skins ? skins->GetSkin(currentSkinIndex) : nullptr;
    // The index can exceed the ships when the skins list was empty or has grown since Build.
    if (!skin || !simpleProjectile.IsSet() || size_t(currentSkinIndex) >= ships.size()) return;
    PlayerShip* ship = ships[size_t(currentSkinIndex)].Get();
    const std::vector<PowerUpLevel>& pattern = skin->firePattern;
    if (!ship || size_t(currentShotLevel) >= pattern.size()) return;
    const Upgrade* damage = skin->bulletDamage.Get();
    const int32_t valueCount = damage ? int32_t(damage->values.size()) : 0;
    // The look is one above the damage level, limited to the number of values: with 5 values level
    // 2 gives 3 and level 5 gives 5. A skin without a damage upgrade gets 0.
    const int32_t look = std::clamp(damage ? damage->Level() + 1 : 0, 0, valueCount);
    for (const Direction& d : pattern[size_t(currentShotLevel)].directions)
        for (engine::SceneObject* socket : ship->Sockets()) {
            const engine::Transform& s = socket->GetTransform();
            // The offset is turned by the socket's rotation, so it is measured along the socket's
            // own axes.
            const engine::Vector3 pos = s.Position() + s.Rotation() * d.offset;
            // Multiplied on the right, so the angle turns about the socket's own y axis rather
            // than the world's.
            const engine::Quaternion rot =
                s.Rotation() * engine::Quat::AngleAxis(d.angle, engine::Vector3(0, 1, 0));
            if (DemoProjectile* shot = simpleProjectile.Instantiate(pos, rot)) shot->SetColors(look);
        }
}
