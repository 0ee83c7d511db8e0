#include "engine/game_object.h"

#include "engine/scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {
  // Most objects have a few components: one allocation for them, not one per addition.
  components_.reserve(4);
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool active = activeSelf_ && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
  if (active == activeInHierarchy_) return;
  if (transform_.Children().empty()) {
    activeInHierarchy_ = active;
    if (!scene_.IsConstructing()) DispatchActivity(active);
    return;
  }
  // The whole subtree takes its new state before any callback runs, so a callback sees it whole.
  std::vector<GameObject*> changed;
  MarkHierarchyActive(active, changed);
  if (scene_.IsConstructing()) return;
  for (GameObject* object : changed) {
    if (object->activeInHierarchy_ == active) object->DispatchActivity(active);  // unless a callback changed it back
  }
}

void GameObject::DispatchActivity(bool active) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (active) {
      scene_.ActivateComponent(component);
    } else {
      scene_.DeactivateComponent(component);
    }
  }
}

void GameObject::MarkHierarchyActive(bool active, std::vector<GameObject*>& changed) {
  activeInHierarchy_ = active;
  changed.push_back(this);
  for (Transform* child : transform_.Children()) {
    GameObject& object = child->GetGameObject();
    if ((object.activeSelf_ && active) != object.activeInHierarchy_) object.MarkHierarchyActive(active, changed);
  }
}

void GameObject::RegisterComponent(Component* component, bool updates, bool lateUpdates, bool starts) {
  scene_.OnComponentAdded(component, updates, lateUpdates, starts);
}

}  // namespace Engine
