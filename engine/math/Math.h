// The engine's maths in one include.
//
//   Vector2/3/4, Quaternion, Matrix4x4   GLM types under our names (MathTypes.h)
//   Color, Rect, Bounds                  small value types
//   engine::Mathf                        scalar helpers and constants (Lerp, InverseLerp, SmoothDamp,
//   rounding) engine::Vec                          vector helpers (Normalized, Angle, MoveTowards,
//   ProjectOnPlane, ...) engine::Quat                         rotations (Euler, AngleAxis, FromToRotation,
//   LookRotation, ...)
//
// Left-handed, y up: right = +x, up = +y, forward = +z; angles in degrees; Euler angles apply z, then x,
// then y. Helpers that exist for several kinds (Lerp, Angle, RotateTowards, SmoothDamp) live in the
// namespace of the kind they act on: Mathf::Lerp for floats, Vec::Lerp for vectors, Quat::Slerp for
// rotations.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
