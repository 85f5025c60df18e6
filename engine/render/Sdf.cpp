/*
 * Measures how far a point lies from the outline of a 2D shape. Symmetric shapes first fold the
 * point into one half or wedge; edges are measured by projecting the point onto them and clamping
 * to their ends. The functions share no state, and results are in the units of the input, so a
 * caller that scales the point must scale the distance back.
 */
#include "engine/render/Sdf.h"

#include <cmath>

namespace engine::sdf {

namespace {
float Dot2(glm::vec2 v) {
    return glm::dot(v, v);
}
float Cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

float Circle(glm::vec2 p, float radius) {
    return glm::length(p) - radius;
}

float Box(glm::vec2 p, glm::vec2 halfSize, float cornerRadius) {
    // The box is shrunk by the corner radius and grown again at the end, which rounds the corners.
    // With half size 0.97 and radius 0.47, p = (0.97, 0) gives q = (0.47, -0.5) and a distance of
    // 0.
    const glm::vec2 q = glm::abs(p) - halfSize + cornerRadius;
    return glm::length(glm::max(q, 0.0f)) + glm::min(glm::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The two ends must differ, or this divides zero by zero.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float Triangle(glm::vec2 p, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
    const glm::vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const glm::vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    const glm::vec2 pq0 = v0 - e0 * glm::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const glm::vec2 pq1 = v1 - e1 * glm::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const glm::vec2 pq2 = v2 - e2 * glm::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The sign of the winding, so corners may be given in either order.
    const float s = Cross2(e0, e2) > 0.0f ? 1.0f : -1.0f;
    // The minimum is taken per component: x becomes the smallest squared distance to an edge, and
    // y turns negative as soon as p is outside one of them.
    const glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * Cross2(v0, e0)),
                                          glm::vec2(glm::dot(pq1, pq1), s * Cross2(v1, e1))),
                                 glm::vec2(glm::dot(pq2, pq2), s * Cross2(v2, e2)));
    return -std::sqrt(d.x) * (d.y < 0.0f ? -1.0f : 1.0f);
}

float Star5(glm::vec2 p, float r, float inner) {
    // Fold the plane into one of ten mirrored wedges, then measure against the edge from tip to inner corner.
    constexpr float PI = 3.14159265358979f;
    const float wedge = PI / 5.0f;
    float angle = std::atan2(p.x, p.y);  // 0 along +y: a tip points up
    const float len = glm::length(p);
    // A tip repeats every 72 degrees and mirrors at 36: an angle of 50 degrees folds to 22, one of
    // 100 to 28.
    angle = std::fmod(std::abs(angle), 2.0f * wedge);
    if (angle > wedge) angle = 2.0f * wedge - angle;
    const glm::vec2 q(len * std::sin(angle), len * std::cos(angle));
    const glm::vec2 tip(0.0f, r);
    const glm::vec2 corner(r * inner * std::sin(wedge), r * inner * std::cos(wedge));
    const glm::vec2 e = corner - tip, w = q - tip;
    const float h = glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    const float dist = glm::length(w - e * h);
    return Cross2(e, w) > 0.0f ? dist : -dist;
}

float Heart(glm::vec2 p) {
    p.x = std::abs(p.x);
    // Beyond the line x + y = 1 the nearest outline is the round lobe. Below it, the notch at (0,
    // 1) or the straight side along x = y is nearer.
    if (p.y + p.x > 1.0f) return std::sqrt(Dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    return std::sqrt(glm::min(Dot2(p - glm::vec2(0.0f, 1.0f)), Dot2(p - 0.5f * glm::max(p.x + p.y, 0.0f)))) *
           (p.x - p.y < 0.0f ? -1.0f : 1.0f);
}

float Arc(glm::vec2 p, float radius, float thickness, float halfAngle) {
    // The ring minus a wedge of the given half angle opening towards +y, with round ends.
    const float angle = std::atan2(std::abs(p.x), p.y);
    // The angle is 0 along +y and PI along -y, so larger angles lie on the ring that is kept;
    // smaller ones measure to its rounded end.
    if (angle >= halfAngle) return std::abs(glm::length(p) - radius) - thickness;
    const glm::vec2 end(radius * std::sin(halfAngle), radius * std::cos(halfAngle));
    return glm::length(glm::vec2(std::abs(p.x), p.y) - end) - thickness;
}

glm::vec2 Rotate(glm::vec2 p, float radians) {
    // Turns the point counter-clockwise, so a shape evaluated at the result appears turned
    // clockwise.
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace engine::sdf
