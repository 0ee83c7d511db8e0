/*
 * Defines the scene's node, which owns its components and caches whether it is active together
 * with its ancestors. AddComponent builds a component, links it to the object, notes which
 * callbacks its type overrides and then registers it with the scene. Flag and parent changes go
 * through RefreshActiveInHierarchy, which updates the cached state before the components hear of
 * it.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Engine {

class Scene;

// A named node of the scene with a transform, an active flag, a tag and components.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  // The object's own flag only: under an inactive parent this can be true while ActiveInHierarchy
  // is false.
  bool ActiveSelf() const { return activeSelf_; }
  // Destroyed this frame: it still exists until the frame's Destruction phase.
  bool IsDestroyQueued() const { return destroyQueued_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Does nothing when the flag already has this value. While the scene is being constructed the
  // states change but no activity callbacks are dispatched.
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // The first match in the order of addition, or null. T may also be a base class of the
  // component, as the test is a dynamic_cast.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  // This object's components of type T and those of its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  // AddComponent may reallocate this vector, so do not add components while iterating over it; the
  // components themselves stay where they are.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Engine use: recomputes activeInHierarchy for this subtree after a parent or flag change.
  void RefreshActiveInHierarchy();

 private:
  // The friends reach the private bookkeeping: this class itself never changes destroyQueued_,
  // hasPhysicsBody_ or sceneIndex_ after construction.
  friend class Scene;
  friend class PhysicsWorld;

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    // Stops the whole branch, since nothing below an inactive object is active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    for (const Transform* child : transform_.Children())
      child->GetGameObject().CollectInChildren(found, includeInactive);
  }

  void RegisterComponent(Component* component, bool updates, bool lateUpdates, bool starts);
  void MarkHierarchyActive(bool active, std::vector<GameObject*>& changed);
  void DispatchActivity(bool active);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool hasPhysicsBody_ = false;
  std::size_t sceneIndex_ = 0;
  Transform transform_;
  // Declared last so that it is destroyed first, while the transform and the name still exist.
  std::vector<std::unique_ptr<Component>> components_;
};

// A member pointer's type names the class that declares the member, so it differs from Component's
// once T or a base between them overrides it. The override must be public and not overloaded, or
// the expression does not compile.
template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool kOverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
constexpr bool kOverridesStart = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
template <class T>
constexpr bool kOverridesOnDestroy = !std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>;
// Overriding either of the two is enough.
template <class T>
constexpr bool kOverridesActivity = !std::is_same_v<decltype(&T::OnEnable), void (Component::*)()> ||
                                    !std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>;

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* component = owned.get();
  // Set after T's constructor has run, so that constructor cannot use its object yet.
  component->gameObject_ = this;
  component->activityCallbacks_ = kOverridesActivity<T>;
  component->destroyCallback_ = kOverridesOnDestroy<T>;
  components_.push_back(std::move(owned));
  // Comes last, so the scene receives a component that is already linked, flagged and found by
  // GetComponent.
  RegisterComponent(component, kOverridesUpdate<T>, kOverridesLateUpdate<T>, kOverridesStart<T>);
  return component;
}

}  // namespace Engine
