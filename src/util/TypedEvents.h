#pragma once
// Observer events that carry one value, one class per payload so that designers can wire them in content
// (engine::SceneEvent): listeners added in code get the value; a wired call without a constant argument
// gets it too when it is a bool, an integer, a float or a text.
#include <cstdint>
#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "src/util/ScorePosition.h"
#include "src/util/StringCaseUtility.h"

namespace engine {
class Transform;
class SceneObject;
class Component;
class Collider;
class RigidBody;
class Material;
}  // namespace engine

class BoolEvent : public engine::SceneEvent<bool> {};
class ByteEvent : public engine::SceneEvent<uint8_t> {};
class IntEvent : public engine::SceneEvent<int32_t> {};
class DoubleEvent : public engine::SceneEvent<double> {};
class FloatEvent : public engine::SceneEvent<float> {};
class StringEvent : public engine::SceneEvent<std::string> {};
class Vector2Event : public engine::SceneEvent<engine::Vector2> {};
class Vector3Event : public engine::SceneEvent<engine::Vector3> {};
class ColorEvent : public engine::SceneEvent<engine::Color> {};
class TransformEvent : public engine::SceneEvent<engine::Transform*> {};
class SceneObjectEvent : public engine::SceneEvent<engine::SceneObject*> {};
class ComponentEvent : public engine::SceneEvent<engine::Component*> {};
class ColliderEvent : public engine::SceneEvent<engine::Collider*> {};
// A copy of the contact: what the engine passes to a contact call lives only for that call.
class CollisionEvent : public engine::SceneEvent<engine::Collision> {};
class RigidbodyEvent : public engine::SceneEvent<engine::RigidBody*> {};
class MaterialEvent : public engine::SceneEvent<engine::Material*> {};
class ScorePositionEvent : public engine::SceneEvent<ScorePosition> {};
class OnCaseChange : public engine::SceneEvent<StringCaseUtility::StringCases> {};
