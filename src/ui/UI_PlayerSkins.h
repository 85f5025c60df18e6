#pragma once
// The skins screen: a rail of every skin's ship model that the player swipes, drags or steps with the
// arrows. The ship in view becomes the selected skin at once, fires its demonstration pattern through its
// fire levels, and drives the upgrade menu; locked ships wear the locked material and a text tells how many
// planets are left to destroy.
#include <cstdint>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "src/core/Timer.h"
#include "src/ui/DemoProjectile.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine
namespace engine::ui {
class Button;
}
class PlayerShip;
class PlayerSkinsController;
class SetTextCore;
class Unlockable;
class UnlockableController;

class UI_PlayerSkins : public engine::Component {
    ENGINE_TYPE(UI_PlayerSkins, engine::Component)
public:
    static engine::Ref<UI_PlayerSkins> instance;

    engine::Ref<engine::ui::Button> left;
    engine::Ref<engine::ui::Button> right;
    engine::Ref<engine::SceneObject> shipsParent;
    engine::Ref<engine::SceneObject> moveHandle;
    float spacing = 50;
    float lerpSpeed = 8;
    engine::Ref<engine::Material> lockedMaterial;
    // The loaded assets are used where these are unset.
    engine::Ref<PlayerSkinsController> playerSkins;
    engine::Ref<UnlockableController> unlockableController;
    // Shown for a locked ship; its text setter gets the number of planets left.
    engine::Ref<engine::SceneObject> playMoreToUnlockText;
    float swipeBuffer = 0.5f;
    engine::TemplateRef<DemoProjectile> simpleProjectile;
    float fireInterval = 0.05f;
    float upgradeShotInterval = 1;
    // Raised after every change of ship with whether that ship can be played (the play button's look).
    engine::SceneEvent<bool> onShipUsable;

    int32_t currentShotLevel = 0;
    float upgradeShotTimer = 1;
    int32_t currentSkinIndex = 0;
    bool dragging = false;
    // The ships are on the rail (once the saved skins are loaded).
    bool built = false;
    engine::Vector3 lastPos{0.0f};
    engine::Vector3 initialPos{0.0f};
    double beginSwipeTime = 0;
    std::vector<engine::Ref<PlayerShip>> ships;

    void StartDragging();
    void StopDragging();
    void UpdateShipSelection(engine::Vector2 delta);
    void PrepareForSkinShowcase();
    engine::Routine ShowcaseSkinsRoutine();
    // The arrows.
    void Previous() { Step(-1); }
    void Next() { Step(+1); }

    // Planets still to destroy until the skin's unlock (-1 when it can never come).
    int32_t PlanetsLeft(const Unlockable* unlock) const;
    engine::SceneObject* Rail() const { return moveHandle.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine BuildWhenLoaded();
    void Build();
    void Step(int32_t delta);
    void Refresh();
    void FireVolley();
    engine::Vector3 PointerWorld() const;
    PlayerSkinsController* Skins() const;
    UnlockableController* Unlocks() const;
    int32_t LastIndex() const;

    float showcaseDuration = 1.5f;
    float showcaseEndDelay = 0.2f;
    float showcaseStartDelay = 0.2f;
    engine::Camera* mainCam = nullptr;
    Timer attackTimer{0.05f};
    engine::Ref<SetTextCore> playMoreText;
};
