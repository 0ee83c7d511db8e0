#include "engine/game_object.h"

#include "engine/scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool active = activeSelf_ && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
  if (active != activeInHierarchy_) ApplyHierarchyActive(active);
}

void GameObject::ApplyHierarchyActive(bool active) {
  activeInHierarchy_ = active;
  if (!scene_.IsConstructing()) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& component = *components_[i];
      if (active) {
        scene_.ActivateComponent(component);
      } else {
        scene_.DeactivateComponent(component);
      }
    }
  }
  for (Transform* child : transform_.Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::RegisterComponent(Component* component, bool updates, bool lateUpdates, bool starts) {
  scene_.OnComponentAdded(component, updates, lateUpdates, starts);
}

}  // namespace Engine
