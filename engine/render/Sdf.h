#pragma once
// Signed distance functions in 2D (negative inside), used to draw the procedural sprites. Shapes are centred
// at the origin unless a position is given.
#include <glm/glm.hpp>

namespace engine::sdf {

float Circle(glm::vec2 p, float radius);
float Box(glm::vec2 p, glm::vec2 halfSize, float cornerRadius = 0.0f);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
// A five-pointed star with outer radius r; inner is the inner radius as a fraction of r.
float Star5(glm::vec2 p, float r, float inner);
// A heart with its tip at the origin, about 1.2 wide and 1.1 high.
float Heart(glm::vec2 p);
// An arc of a ring: centre radius, half thickness, and the half angle (radians) of the opening around +y.
float Arc(glm::vec2 p, float radius, float thickness, float halfAngle);

inline float Union(float a, float b) {
    return glm::min(a, b);
}
inline float Subtract(float a, float b) {
    return glm::max(a, -b);
}
inline float Intersect(float a, float b) {
    return glm::max(a, b);
}
inline float Annulus(float d, float halfThickness) {
    return glm::abs(d) - halfThickness;
}
glm::vec2 Rotate(glm::vec2 p, float radians);

// Coverage of a pixel from its distance, with distances in pixels (a one-pixel ramp across the edge).
inline float Coverage(float distancePixels) {
    return glm::clamp(0.5f - distancePixels, 0.0f, 1.0f);
}

}  // namespace engine::sdf
