#pragma once
// A view into the scene: perspective (vertical field of view) or orthographic, clip planes, how it clears,
// and the part of the screen it covers. It looks along its object's forward axis (+z), y up, left-handed.
// Screen points are pixels from the bottom-left corner; viewport points run 0..1 over the camera's rect;
// the z of both is the distance in front of the camera along its view axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
    ENGINE_TYPE(Camera, Component)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.05f, 0.06f, 0.12f, 1.0f};
    Rect rect{0, 0, 1, 1};  // normalised viewport
    float depth = 0.0f;     // of several cameras, the lowest draws first
    int cullingMask = -1;   // layers it draws

    void Reflect(Reflector& r) override;

    // The camera tagged "MainCamera" (the first enabled one), else the first enabled camera; null if none.
    static Camera* Main();
    // Enabled cameras, by depth then creation order.
    static std::vector<Camera*> AllCameras();

    // The screen the camera draws on, from the screen service; the pixel rect is its viewport on it.
    static Vector2 ScreenSize();
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // World units per screen pixel at a distance in front of the camera.
    float WorldUnitsPerPixel(float distance) const;

    RenderCamera ToRenderCamera() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RegistryOrder registryOrder;
};

}  // namespace engine
