#pragma once
// The tutorial's focus overlay: a dimmed screen with a window around one control. It fades in and out,
// blocks pointer input through its blocking images while shown (the window lets touches through to the
// control), and can follow a scene object. The shapes derive from it and size its rectangle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "src/ui/FocusState.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class TutorialFocus : public engine::Component {
    ENGINE_TYPE(TutorialFocus, engine::Component)
public:
    // Every image of the overlay; their opacity follows the fade.
    std::vector<engine::Ref<engine::ui::Image>> listImages;
    // The images that block pointer input while the overlay shows.
    std::vector<engine::Ref<engine::ui::Image>> listBlocks;
    // This object's rectangle when unset.
    engine::Ref<engine::ui::RectTransform> rectTransform;
    float maxOpacity = 0.2f;
    float fadeInDuration = 0.25f;
    float fadeOutDuration = 0.25f;
    engine::SceneEvent<> onShow;
    engine::SceneEvent<> onShown;
    engine::SceneEvent<> onHide;
    engine::SceneEvent<> onHidden;

    FocusState CurrentState() const { return currentState; }
    bool IsVisible() const { return currentState != FocusState::Hidden; }
    float FadeCurrent() const { return fadeCurrent; }
    engine::SceneObject* Target() const { return target.Get(); }

    // Ignored while fading in; otherwise fades in from the current fade.
    void Show();
    // As Show, at a world position, following nothing.
    void Show(engine::Vector3 position);
    // Follows the target: moves to it now and every frame.
    void SetPosition(engine::Transform* followed);
    // Stops following and moves to the position.
    void SetPosition(engine::Vector3 position);
    // Follows the target from the next frame.
    void SetTarget(engine::Transform* followed);
    // Unless already fading out: fades out.
    void Hide();
    void ShowImmediately(FocusEvents fireOnShown);
    void HideImmediately(FocusEvents fireOnHidden);

    virtual void UpdateSize() {}
    virtual bool IsFollowing() const { return bool(target); }

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    engine::ui::RectTransform* Rect() const;

protected:
    // Activates, applies the opacity, blocks, and starts the fade-in.
    void BeginFadeIn();
    void ApplyOpacity();
    void SetBlocking(bool on);

    FocusState currentState = FocusState::Hidden;

private:
    void FollowTarget();

    float fadeCurrent = 0;
    engine::Ref<engine::SceneObject> target;
};
