/*
 * Converts between local and world placement by walking up the parent chain on each call. No world
 * value is cached, so moving a parent shows in its descendants at the next read. SetParent rewires
 * the tree and can hold the world position and rotation across the change.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"

namespace Engine {

const LifetimeToken& Transform::Life() const { return owner_.Life(); }

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  // Scale, then rotation, then offset. Unrotated at (1, 0, 0) with scale 2, the local point (1, 0,
  // 0) lands at (3, 0, 0) in the parent.
  const Vector3 inParent = localPosition_ + localRotation_.Rotate(Vector3::Scale(localScale_, localPoint));
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  // The parents are undone first, outermost ancestor first, then this transform's own steps in
  // reverse order.
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  const Vector3 unrotated = localRotation_.Inverse().Rotate(inParent - localPosition_);
  // An axis of scale 0 has lost its coordinate, so it gives 0 instead of dividing by zero.
  auto divide = [](float value, float scale) { return scale == 0.0f ? 0.0f : value / scale; };
  return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y), divide(unrotated.z, localScale_.z)};
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion worldRotation) {
  localRotation_ = parent_ ? parent_->Rotation().Inverse() * worldRotation : worldRotation;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the recursive world reads and IsChildOf run forever.
  if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    throw std::invalid_argument("A transform cannot become a child of itself or of its own descendant");
  }
  // Must be read before parent_ changes, since both are computed through the old parent.
  const Vector3 worldPosition = worldPositionStays ? Position() : Vector3{};
  const Quaternion worldRotation = worldPositionStays ? Rotation() : Quaternion::Identity();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Scale is not compensated: the local scale stays, so the world size may change under a scaled
    // parent.
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  owner_.RefreshActiveInHierarchy();
}

}  // namespace Engine
