/*
 * Converts points between world, viewport and screen coordinates and packs a camera's settings for
 * rendering. World and screen conversions are chained through viewport space, and pixel sizes come
 * from PixelRect, computed afresh from the current screen size, so nothing needs updating after a
 * resize. Cameras join a registry in OnEnable and leave it in OnDisable; Main and AllCameras see
 * only those registered.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenSource.h"

namespace engine {

ENGINE_REGISTER_TYPE(Camera)

namespace {
// Rect has no reflection of its own; its four numbers are listed here.
struct RectFields {
    Rect& rect;
    void Reflect(Reflector& r) {
        r.Field("x", rect.x);
        r.Field("y", rect.y);
        r.Field("width", rect.width);
        r.Field("height", rect.height);
    }
};
}  // namespace

void Camera::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("fieldOfView", fieldOfView);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("orthographic", orthographic);
    r.Field("orthographicSize", orthographicSize);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
    // The wrapper holds a reference, so whatever the reflector writes lands in the camera's own
    // rect.
    RectFields viewport{rect};
    r.Field("rect", viewport);
    r.Field("depth", depth);
    r.Field("cullingMask", cullingMask);
}

void Camera::OnEnable() {
    EnabledRegistry<Camera>::Add(*this, registryOrder);
}

void Camera::OnDisable() {
    EnabledRegistry<Camera>::Remove(*this, registryOrder);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = EnabledRegistry<Camera>::Current();
    // Works on a copy, leaving the registry's order alone. The sort must be stable so that cameras
    // of equal depth keep that order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::Main() {
    if (Camera* c = EnabledRegistry<Camera>::Find(
            [](Camera& c) { return c.GetGameObject().CompareTag("MainCamera"); }))
        return c;
    return EnabledRegistry<Camera>::Find([](Camera&) { return true; });
}

Vector2 Camera::ScreenSize() {
    return CurrentScreenSize();
}

Rect Camera::PixelRect() const {
    const Vector2 screen = ScreenSize();
    // On a 1920 by 1080 screen, a rect of (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080), the right
    // half.
    return Rect(rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y);
}

int Camera::PixelWidth() const {
    return int(std::lround(PixelRect().width));
}
int Camera::PixelHeight() const {
    return int(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    const Rect p = PixelRect();
    // A screen or rect of zero height falls back to a square aspect instead of dividing by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Only position and rotation go in, so scaling the camera's object does not distort the view.
    const Matrix4x4 cameraToWorld =
        glm::translate(Matrix4x4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    // Near stays above zero and far beyond near, because a zero near plane collapses perspective
    // depth and equal planes divide by zero.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // Size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect, nearPlane,
                                 farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // In perspective, w equals the view depth, so it nears zero in the camera's own plane. Points
    // behind the camera keep a negative w and come out mirrored in x and y; callers must check
    // that the returned z is positive.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // Returns view depth rather than clip depth, which is the z that ViewportToWorldPoint expects
    // back.
    return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

// Undoes WorldToViewportPoint from the view's dimensions, without inverting a matrix. The clip
// planes play no part, so a depth outside them still gives a point.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The point at distance z along the view axis under the viewport point.
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const float aspect = Aspect();
    Vector3 local;
    if (orthographic) {
        local = Vector3(ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, viewport.z);
    } else {
        // Half the view's height at depth z is tanHalf * z. With a 90 degree field of view, aspect
        // 1 and viewport point (1, 0.5, 10), local is (10, 0, 10). At depth 0 every viewport point
        // maps to the camera's position.
        const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
        local = Vector3(ndc.x * tanHalf * aspect * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z);
    }
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect p = PixelRect();
    return Vector3(p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect p = PixelRect();
    // A rect with no width or height has no inverse mapping, so that coordinate becomes 0.
    return Vector3(p.width != 0.0f ? (screen.x - p.x) / p.width : 0.0f,
                   p.height != 0.0f ? (screen.y - p.y) / p.height : 0.0f, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

float Camera::WorldUnitsPerPixel(float distance) const {
    const float height = float(std::max(PixelHeight(), 1));
    // Orthographic scale does not depend on distance: size 5 over 1000 pixels is 0.01 units per
    // pixel.
    if (orthographic) return 2.0f * orthographicSize / height;
    return 2.0f * distance * std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f) / height;
}

RenderCamera Camera::ToRenderCamera() const {
    RenderCamera c;
    c.view = WorldToCameraMatrix();
    c.projection = ProjectionMatrix();
    // The values stay normalised fractions here, not pixels. The engine:: prefix is needed because
    // inside Camera the plain name means the member function.
    c.viewport = engine::PixelRect{rect.x, rect.y, rect.width, rect.height};
    c.clearColor = backgroundColor.ToVector4();
    c.clearFlags = clearFlags == CameraClearFlags::SolidColor ? ClearFlags::SolidColor
                   : clearFlags == CameraClearFlags::Depth    ? ClearFlags::DepthOnly
                                                              : ClearFlags::Nothing;
    return c;
}

}  // namespace engine
