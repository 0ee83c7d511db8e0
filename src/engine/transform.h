/*
 * Stores only the local placement and derives world values through the parent pointers, so the
 * world setters convert their argument and write the local fields. The tree links are plain
 * pointers that own nothing. Each link is kept at both ends, in the child's parent_ and the
 * parent's children_, and the two must change together.
 */
#pragma once

#include <vector>

#include "engine/math_types.h"
#include "engine/object.h"

namespace Engine {

class GameObject;

// Placement of a game object: local position, rotation and scale under an optional parent,
// with its children in order.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // Not copyable, because the parent and the children refer to a transform by its address.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner_; }
  const LifetimeToken& Life() const;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector3 Position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion Rotation() const;
  void SetRotation(Quaternion worldRotation);
  // Multiplying on the right turns about the transform's own axes, after the rotation it already
  // has.
  void Rotate(Quaternion localTurn) { localRotation_ = localRotation_ * localTurn; }

  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;

  Transform* Parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // An index out of range throws std::out_of_range; a negative one converts to a huge unsigned
  // value and throws as well.
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  // A live reference: calling SetParent on a child changes this vector, so loop over a copy when
  // reparenting.
  const std::vector<Transform*>& Children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class Scene;

  GameObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  // Null for a root, whose local values are then its world values.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace Engine
