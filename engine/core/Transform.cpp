/*
 * Computes world position, rotation and scale by walking up the parent chain at each call, and
 * turns world-space writes into local ones by undoing the parent's share. The world setters end in
 * the local setters, which advance the version, so moving a parent leaves its children's versions
 * as they were. Reparenting also updates the child lists and has the owner drop its cached active
 * state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition = p;
    ++version;
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, so repeated products such as those in Rotate do not build up rounding
    // error.
    localRotation = glm::normalize(q);
    ++version;
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale = s;
    ++version;
}

Vector3 Transform::LocalEulerAngles() const {
    return Quat::EulerAngles(localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& e) {
    SetLocalRotation(Quat::Euler(e));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    Matrix4x4 local = glm::toMat4(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = Vector4(localPosition, 1.0f);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

Vector3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is approximate under a turned child:
    // with a parent scale of (2, 1, 1) and a child turned 90 degrees about z, x still reads 2
    // though that axis now lies along the parent's y.
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const Vector3& p) {
    // Only the parent's part is undone: under an unrotated parent at (10, 0, 0) with scale 2,
    // world (14, 0, 0) is stored as local (2, 0, 0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const {
    return Quat::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(Quat::Euler(e));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& f) {
    SetRotation(Quat::LookRotation(f, Vector3(0, 1, 0)));
}
void Transform::SetUp(const Vector3& u) {
    // Built from the world up axis alone, so any earlier turn about the up axis is lost.
    SetRotation(Quat::FromToRotation(Vector3(0, 1, 0), u));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation * (localScale * p) + localPosition;
    return parent ? parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint from the root down: first the ancestors, then this position, rotation
    // and scale. An axis with zero scale cannot be undone and gives 0.
    Vector3 inParent = parent ? parent->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return Vector3(safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
                   safeDiv(unrotated.z, localScale.z));
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    // Subtracting the transformed origin cancels the translation and keeps scale and rotation;
    // TransformDirection applies rotation only.
    return TransformPoint(v) - TransformPoint(Vector3(0));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = Quat::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation * r);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = Quat::AngleAxis(degrees, axis);
    // The offset from the point and the object's rotation turn by the same amount: half a turn
    // about y through the origin takes (1, 0, 0) to (-1, 0, 0) and faces the object the other way.
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (Vec::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    for (Transform* t = newParent; t; t = t->parent)
        if (t == this) return;
    // Read before detaching, because these values and the active state still depend on the old
    // parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    bool wasActive = owner.ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    // Must come before ActiveInHierarchy is read again below, or that would return the value
    // cached under the old parent.
    owner.InvalidateActive();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale is divided by the new parent's: 4 under a parent of 2 is stored as 2. A zero
        // parent axis stores 0.
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        SetLocalScale(Vector3(safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                              safeDiv(scale.z, parentScale.z)));
    }
    // Counts the move even when the local values were kept, since the world placement may differ.
    ++version;
    bool nowActive = owner.ActiveInHierarchy();
    // Comes last, when the parent link and local values are already final.
    if (wasActive != nowActive) owner.PropagateActive(nowActive);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

// Takes one name per step and follows the first living match without backtracking: for "Body/Gun"
// with two children named Body, only the first is searched for Gun. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children)
            if (!c->owner.IsDestroying() && c->owner.GetName() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto& s = parent->children;
    return size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent) return;
    auto& s = parent->children;
    // Removed first, so the index refers to the list without this transform. With three children,
    // index 3 is clamped to 2, the last place.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin() + std::min(index, s.size()), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent ? parent->children.size() : 0);
}

}  // namespace engine
