#pragma once
// Integer grid points: Point2D with its grid distance and a step in a direction, Point3D with an offset
// conversion to a world point.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"
#include "src/effects/Directional.h"

struct Point2D {
    int32_t x = 0;
    int32_t y = 0;

    Point2D() = default;
    Point2D(int32_t px, int32_t py) : x(px), y(py) {}

    // Steps along the grid between the two (Manhattan distance).
    static float Distance(const Point2D& p0, const Point2D& p1) {
        return float(std::abs(p0.x - p1.x) + std::abs(p0.y - p1.y));
    }
    std::string ToString() const { return std::to_string(x) + " " + std::to_string(y); }
    bool operator==(const Point2D&) const = default;

    void Reflect(engine::Reflector& r) {
        r.Field("x", x);
        r.Field("y", y);
    }
};

namespace Point2DDirection {
Point2D ShiftPoint(const Point2D& point, Direction dir);
}

struct Point3D {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    Point3D() = default;
    Point3D(int32_t px, int32_t py, int32_t pz) : x(px), y(py), z(pz) {}

    void Set(int32_t px, int32_t py, int32_t pz) {
        x = px;
        y = py;
        z = pz;
    }
    // True only when every coordinate differs.
    bool NotEquals(const Point3D& p) const { return x != p.x && y != p.y && z != p.z; }
    engine::Vector3 ToVector3(const engine::Vector3& offset) const {
        return {offset.x + float(x), offset.y + float(y), offset.z + float(z)};
    }

    void Reflect(engine::Reflector& r) {
        r.Field("x", x);
        r.Field("y", y);
        r.Field("z", z);
    }
};
