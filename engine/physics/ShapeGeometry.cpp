#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Ray (unit dir) against a sphere; the origin is known to be outside it.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 oc = o - c;
    const float b = glm::dot(d, oc);
    const float h = b * b - (glm::dot(oc, oc) - r * r);
    if (h < 0) return false;
    t = -b - std::sqrt(h);
    return t >= 0;
}

// Ray against the capsule from a to b with radius r; the origin is known to be outside it.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t) {
    const Vector3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    if (baba < 1e-12f) return RaySphere(o, d, a, r, t);
    const Vector3 oa = o - a;
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    const float A = baba - bard * bard;
    if (A < 1e-9f * baba) {
        // Along the axis: only the end spheres can be met first.
        float t0, t1;
        const bool h0 = RaySphere(o, d, a, r, t0);
        const bool h1 = RaySphere(o, d, b, r, t1);
        if (!h0 && !h1) return false;
        t = !h0 ? t1 : !h1 ? t0 : std::min(t0, t1);
        return true;
    }
    const float B = baba * glm::dot(d, oa) - baoa * bard;
    const float C = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = B * B - A * C;
    if (h < 0) return false;  // misses the infinite cylinder, so the capsule too
    const float tc = (-B - std::sqrt(h)) / A;
    const float y = baoa + tc * bard;
    if (y > 0 && y < baba) {
        if (tc < 0) return false;
        t = tc;
        return true;
    }
    return RaySphere(o, d, y <= 0 ? a : b, r, t);
}

Vector3 ClampToBox(const Vector3& p, const Vector3& e) {
    return glm::clamp(p, -e, e);
}

}  // namespace

ShapeGeometry ShapeGeometry::Sphere(const Vector3& center, float radius) {
    ShapeGeometry g;
    g.kind = ShapeKind::Sphere;
    g.center = center;
    g.radius = std::max(radius, 0.0f);
    return g;
}

ShapeGeometry ShapeGeometry::Box(const Vector3& center, const Vector3& halfExtents) {
    ShapeGeometry g;
    g.kind = ShapeKind::Box;
    g.center = center;
    g.coreHalf = glm::max(halfExtents, Vector3(0.0f));
    return g;
}

ShapeGeometry ShapeGeometry::Capsule(const Vector3& center, int axis, float radius, float halfSegment) {
    ShapeGeometry g;
    g.kind = ShapeKind::Capsule;
    g.center = center;
    g.axis = std::clamp(axis, 0, 2);
    g.radius = std::max(radius, 0.0f);
    g.coreHalf[g.axis] = std::max(halfSegment, 0.0f);
    return g;
}

ShapeGeometry ShapeGeometry::InFrame(const Vector3& position, const Quaternion& rot) const {
    ShapeGeometry g = *this;
    g.center = position + rot * center;
    g.rotation = rot * rotation;
    return g;
}

Bounds ShapeGeometry::GetBounds() const {
    const glm::mat3 m = glm::mat3_cast(rotation);
    Vector3 ext(radius);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            ext[i] += std::abs(m[j][i]) * coreHalf[j];
    return Bounds{center, ext};
}

Vector3 ShapeGeometry::ClosestPoint(const Vector3& p) const {
    const Quaternion inv = glm::conjugate(rotation);
    const Vector3 local = inv * (p - center);
    const Vector3 q = ClampToBox(local, coreHalf);
    const Vector3 d = local - q;
    const float len = glm::length(d);
    if (len <= radius) return p;
    return center + rotation * (q + d * (radius / len));
}

float ShapeGeometry::Distance(const Vector3& p) const {
    const Vector3 local = glm::conjugate(rotation) * (p - center);
    return std::max(0.0f, glm::length(local - ClampToBox(local, coreHalf)) - radius);
}

bool ShapeGeometry::Cast(const Vector3& origin, const Vector3& dir, float castRadius, float maxDistance,
                         float& distance, Vector3& normal) const {
    const Quaternion inv = glm::conjugate(rotation);
    const Vector3 o = inv * (origin - center);
    const Vector3 d = inv * dir;
    const Vector3& e = coreHalf;
    const float r = radius + castRadius;
    if (glm::length(o - ClampToBox(o, e)) <= r) return false;  // starts touching or inside

    // Slab test against the core box grown by r on every side.
    float tmin = 0, tmax = maxDistance;
    int entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float E = e[i] + r;
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > E) return false;
            continue;
        }
        float t1 = (-E - o[i]) / d[i];
        float t2 = (E - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            entryAxis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }

    // Which core faces the entry point lies beyond decides between a flat face, an edge or a corner.
    const Vector3 p = o + d * tmin;
    int side[3];
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        const float eps = 1e-5f * (1.0f + e[i] + r);
        side[i] = p[i] > e[i] + eps ? 1 : p[i] < -e[i] - eps ? -1 : 0;
        if (i == entryAxis && r > 0) side[i] = d[i] > 0 ? -1 : 1;  // on the grown face: outside the core
        outside += side[i] != 0;
    }
    float t = tmin;
    Vector3 localNormal(0.0f);
    if (outside <= 1) {
        if (entryAxis < 0) return false;
        localNormal[entryAxis] = d[entryAxis] > 0 ? -1.0f : 1.0f;
    } else {
        // The rounded part: edges of the core box (capsules of radius r); at a corner, the three edges
        // meeting there.
        Vector3 corner;
        for (int i = 0; i < 3; ++i)
            corner[i] = side[i] * e[i];
        bool hit = false;
        float best = 0;
        for (int k = 0; k < 3; ++k) {
            if (side[k] != 0 && outside == 2) continue;  // on an edge, only the edge along the inside axis
            Vector3 a = corner, b = corner;
            if (side[k] == 0) {
                a[k] = -e[k];
                b[k] = e[k];
            } else {
                b[k] = -corner[k];
            }
            float tk;
            if (RayCapsule(o, d, a, b, r, tk) && (!hit || tk < best)) {
                best = tk;
                hit = true;
            }
        }
        if (!hit) return false;
        t = best;
        const Vector3 hp = o + d * t;
        localNormal = Vec::Normalized(hp - ClampToBox(hp, e));
    }
    if (t > maxDistance) return false;
    distance = t;
    normal = rotation * localNormal;
    return true;
}

}  // namespace engine
