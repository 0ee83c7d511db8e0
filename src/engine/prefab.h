#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/math_types.h"

namespace Engine {

class Scene;

// The template's own placement: applied to a clone's root unless the caller places it.
struct Placement {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
};

// A template: a recipe that builds a fresh object hierarchy with its values set and returns the
// root's component of type T. Scene::Instantiate runs it.
template <class T>
class Prefab {
 public:
  using Recipe = std::function<T*(Scene&)>;

  Prefab() = default;
  explicit Prefab(Recipe recipe, Placement placement = {})
      : recipe_(std::make_shared<const Recipe>(std::move(recipe))), placement_(placement) {}

  explicit operator bool() const { return recipe_ != nullptr; }
  const Placement& GetPlacement() const { return placement_; }
  Quaternion Rotation() const { return placement_.rotation; }
  T* Build(Scene& scene) const { return (*recipe_)(scene); }

 private:
  std::shared_ptr<const Recipe> recipe_;
  Placement placement_;
};

}  // namespace Engine
