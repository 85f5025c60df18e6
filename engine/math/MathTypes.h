// The engine's vector, rotation and matrix types: GLM types under the names the engine uses everywhere.
//
// Conventions (left-handed, y up): right = +x, up = +y, forward = +z. A positive rotation about an axis
// turns clockwise when looking along the axis towards the origin from its positive end, e.g. +90 degrees
// about y turns forward (0,0,1) into right (1,0,0). The quaternion arithmetic itself is GLM's (Hamilton
// product, q * v rotates v); only the meaning of the axes is ours.
#pragma once

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // constructor order is (w, x, y, z)
using Matrix4x4 = glm::mat4;   // column-major, m[column][row]

}  // namespace engine
