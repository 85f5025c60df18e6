/*
 * Turns a touch, a script or the keyboard into a stick direction of length at most 1 and moves a
 * background and handle to show it. The sources share one path: pressScreen holds the centre,
 * SetFromOffset takes a pixel offset from it, and EndTouch lets go. A finger overrides the others;
 * keys steer through SetDirection like a script, with keysSteering telling the two apart. Update
 * polls the keys and notices a held pointer that disappeared.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

// Before the components that read it, so a key pressed or a touch lost in a frame counts in that frame.
ENGINE_REGISTER_TYPE_ORDER(FloatingJoystick, -200)

namespace {
Vector2 Centre(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Vector2((corners[0] + corners[2]) * 0.5f);
}
}  // namespace

void FloatingJoystick::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("background", background);
    r.Field("handle", handle);
    r.Field("radius", radius);
    r.Field("deadZone", deadZone);
    r.Field("hideWhenReleased", hideWhenReleased);
    r.Field("keyboardSteering", keyboardSteering);
    r.Field("scriptedCentre", scriptedCentre);
    r.Field("backgroundColor", backgroundColor);
    r.Field("handleColor", handleColor);
}

void FloatingJoystick::Awake() {
    // The whole area takes touches, without being seen.
    if (!GetComponent<Graphic>()) GetGameObject().AddComponent<Image>()->color = Color(1, 1, 1, 0);
    EnsureVisuals();
    Show(!hideWhenReleased);
}

void FloatingJoystick::EnsureVisuals() {
    auto make = [this](const char* name, Transform& parent, const char* sprite, float diameter, Color color) {
        SceneObject* obj = Engine::Current().CreateObject(name, &parent);
        obj->SetLayer(GetGameObject().Layer());
        RectTransform& rt = RectTransform::Ensure(*obj);
        rt.SetSizeDelta(Vector2(diameter));
        auto* image = obj->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        // Touches pass through the visuals to the area itself.
        image->raycastTarget = false;
        return &rt;
    };
    // References already set are kept. The handle is created inside the background, so the
    // background must come first; with a radius of 100 they are 200 and 100 units across.
    if (!background) background = make("Background", GetTransform(), "ring", 2 * radius, backgroundColor);
    if (!handle) handle = make("Handle", background->GetTransform(), "circle", radius, handleColor);
}

void FloatingJoystick::Show(bool shown) {
    if (RectTransform* bg = background.Get()) bg->GetGameObject().SetActive(shown);
    if (RectTransform* h = handle.Get()) h->GetGameObject().SetActive(shown);
}

float FloatingJoystick::ScreenRadius() const {
    // Canvas units to screen pixels: the canvas's scale reaches this object through its transform.
    return radius * std::abs(GetTransform().LossyScale().x);
}

void FloatingJoystick::Place(Vector2 centreScreen, Vector2 handleOffsetScreen) {
    RectTransform* bg = background.Get();
    if (bg) {
        Vector3 world;
        // Adding the gap between the transform's position and its rect's centre puts the centre on
        // the point whatever the pivot; z is unchanged.
        if (const RectTransform* area = &GetRectTransform();
            RectTransformUtility::ScreenPointToWorldPointInRectangle(*area, centreScreen, world))
            bg->GetTransform().SetPosition(world +
                                           (bg->GetTransform().Position() - Vector3(Centre(*bg), world.z)));
    }
    // Placed after the background, which carries along a handle parented to it; the offset is then
    // measured from the final centre.
    if (RectTransform* h = handle.Get()) {
        const Vector2 at = (bg ? Centre(*bg) : centreScreen) + handleOffsetScreen;
        h->GetTransform().SetPosition(h->GetTransform().Position() + Vector3(at - Centre(*h), 0.0f));
    }
}

// With a radius of 200 pixels, an offset of (300, 400) becomes (1.5, 2), length 2.5, and is cut to
// (0.6, 0.8), so the handle sits (120, 160) from the centre. Inside the dead zone the direction is
// zero, yet the handle still follows.
void FloatingJoystick::SetFromOffset(Vector2 offsetScreen) {
    const float r = ScreenRadius();
    Vector2 d = r > 0 ? offsetScreen / r : Vector2(0.0f);
    const float length = Vec::Magnitude(d);
    if (length > 1.0f) d /= length;
    direction = length < deadZone ? Vector2(0.0f) : d;
    Place(pressScreen, d * r);
}

Vector2 FloatingJoystick::Direction() const {
    return IsHeld() && IsActiveAndEnabled() ? direction : Vector2(0.0f);
}

bool FloatingJoystick::ReleasedThisFrame() const {
    // A releasedFrame of 0 stands for no release.
    return releasedFrame != 0 && releasedFrame == Time::FrameCount();
}

void FloatingJoystick::SetDirection(Vector2 d) {
    if (pointerId != NO_POINTER) return;  // a finger on the stick wins over a script
    // The centre is taken once, when steering starts, so later calls do not shift the stick.
    // scriptedCentre is a fraction of the area, (0.5, 0.5) being its middle.
    if (!scripted) {
        const RectTransform& area = GetRectTransform();
        const auto c = area.GetWorldCorners();
        pressScreen = Vector2(c[0]) + (Vector2(c[2]) - Vector2(c[0])) * scriptedCentre;
        scripted = true;
        Show(true);
    }
    const float length = Vec::Magnitude(d);
    if (length > 1.0f) d /= length;
    // Scaled to pixels because SetFromOffset divides by the same radius; the dead zone thus
    // applies to scripts as well.
    SetFromOffset(d * ScreenRadius());
}

void FloatingJoystick::Release() {
    if (!IsHeld()) return;
    EndTouch();
}

void FloatingJoystick::EndTouch() {
    pointerId = NO_POINTER;
    scripted = false;
    direction = Vector2(0.0f);
    releasedFrame = Time::FrameCount();
    // Back to the centre, ready for the next touch.
    Place(pressScreen, Vector2(0.0f));
    if (hideWhenReleased) Show(false);
}

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
    if (pointerId != NO_POINTER) return;  // one finger steers; others pass
    pointerId = e.pointerId;
    scripted = false;
    // If left set, a later Update without keys pressed could release a stick that a script had
    // taken since.
    keysSteering = false;
    pressScreen = e.position;
    Show(true);
    SetFromOffset(Vector2(0.0f));
}

void FloatingJoystick::OnInitializePotentialDrag(PointerEventData& e) {
    // The handle follows from the first pixel, not after the usual drag threshold.
    if (e.pointerId == pointerId) e.useDragThreshold = false;
}

void FloatingJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId) return;
    SetFromOffset(e.position - pressScreen);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId) return;
    EndTouch();
}

void FloatingJoystick::SteerByKeys(const InputState& input) {
    Vector2 k(0.0f);
    if (input.GetKey(KeyCode::RightArrow) || input.GetKey(KeyCode::D)) k.x += 1;
    if (input.GetKey(KeyCode::LeftArrow) || input.GetKey(KeyCode::A)) k.x -= 1;
    if (input.GetKey(KeyCode::UpArrow) || input.GetKey(KeyCode::W)) k.y += 1;
    if (input.GetKey(KeyCode::DownArrow) || input.GetKey(KeyCode::S)) k.y -= 1;
    // Opposite keys cancel out and count as no key; a diagonal is normalised, so (1, 1) gives
    // about (0.71, 0.71).
    if (Vec::SqrMagnitude(k) > 0.0f) {
        if (!keysSteering && scripted) return;  // a script is steering: keys wait for it to let go
        keysSteering = true;
        SetDirection(Vec::Normalized(k));
    } else if (keysSteering) {
        keysSteering = false;
        Release();
    }
}

void FloatingJoystick::Update() {
    const InputState& input = UiInput::State();
    if (pointerId == NO_POINTER) {
        if (keyboardSteering) SteerByKeys(input);
        return;
    }
    // A touch that vanished without its release (focus lost, cancelled) lets go too.
    const bool mouse = pointerId == PointerInputModule::MOUSE_LEFT_ID;
    // The mouse is looked up under the input state's own id for it, a touch under the id it was
    // pressed with.
    const Pointer* p = input.FindPointer(mouse ? InputState::MOUSE_POINTER_ID : pointerId);
    if (!p || p->phase == PointerPhase::Canceled || (mouse && !p->isMouse)) EndTouch();
}

void FloatingJoystick::OnDisable() {
    // Without this the old hold would still be there on the next enable.
    if (IsHeld()) EndTouch();
    Super::OnDisable();
}

}  // namespace engine::ui
