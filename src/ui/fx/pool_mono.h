#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "ui/fx/type_name.h"

namespace Vantor::UI::FX {

// A pool that may not grow had too few free elements for a request.
class PoolExhaustedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ready-made copies of one template, so that short-lived effects are shown again and again
// without cloning scene objects during play. The pool keeps no record of what it lent: an element
// is free while its object is inactive in the hierarchy, handing it out activates it, and the user
// gives it back by deactivating it. Elements are never destroyed or removed; the pool only grows.
template <class T>
class PoolMono {
 public:
  // Clones go to the scene's root.
  PoolMono(Engine::Prefab<T> original, int count) : prefab(std::move(original)) { CreatePool(count); }
  PoolMono(Engine::Prefab<T> original, int count, Engine::Transform& parent)
      : prefab(std::move(original)), container(&parent) {
    CreatePool(count);
  }

  // When true, a request beyond the free elements clones new ones instead of failing.
  bool autoExpand = false;
  const Engine::Prefab<T> prefab;
  // Absent: clones are placed at the scene's root.
  const Engine::Ref<Engine::Transform> container;

  // Takes the first-created free element; never grows the pool.
  bool HasFreeElement(Engine::Ref<T>& element) {
    const auto found = std::find_if(pool.begin(), pool.end(), IsFree);
    if (found == pool.end()) {
      element = nullptr;
      return false;
    }
    element = *found;
    element->GetGameObject().SetActive(true);
    return true;
  }

  Engine::Ref<T> GetFreeElement() {
    Engine::Ref<T> element;
    if (HasFreeElement(element)) return element;
    if (autoExpand) return CreateObject(true);
    throw PoolExhaustedError(fmt::format("The pool of type {} is empty. Current elements number is: {}",
                                         TypeNameWithoutNamespace(typeid(T)), pool.size()));
  }

  // Exactly count elements: the free ones first, in pool order, then new ones when the pool may
  // grow. A request that cannot be met hands out nothing.
  std::vector<Engine::Ref<T>> GetFreeElements(int count) {
    std::vector<Engine::Ref<T>> elements;
    for (const Engine::Ref<T>& element : pool) {
      if (std::ssize(elements) >= count) break;
      if (IsFree(element)) elements.push_back(element);
    }
    const int gathered = static_cast<int>(elements.size());
    if (gathered < count && !autoExpand) {
      throw PoolExhaustedError(fmt::format("Pool of type {} doesn't have so much free elements. Only {}/{}",
                                           TypeNameWithoutNamespace(typeid(T)), gathered, count));
    }
    for (const Engine::Ref<T>& element : elements) element->GetGameObject().SetActive(true);
    for (int i = gathered; i < count; ++i) {
      Engine::Ref<T> element = CreateObject(false);
      element->GetGameObject().SetActive(true);
      elements.push_back(std::move(element));
    }
    return elements;
  }

  // Free and in use alike, in creation order.
  std::vector<Engine::Ref<T>> GetAllElements() const { return pool; }

  std::vector<Engine::Ref<T>> GetAllActiveElements() const {
    std::vector<Engine::Ref<T>> active;
    std::copy_if(pool.begin(), pool.end(), std::back_inserter(active), IsActive);
    return active;
  }

  int GetFreeElementsCount() const { return static_cast<int>(std::count_if(pool.begin(), pool.end(), IsFree)); }

 protected:
  // Every element created, in creation order. An element destroyed by someone else stays listed
  // and counts as neither free nor active.
  std::vector<Engine::Ref<T>> pool;

 private:
  static bool IsFree(const Engine::Ref<T>& element) { return element && !element->GetGameObject().ActiveInHierarchy(); }
  static bool IsActive(const Engine::Ref<T>& element) {
    return element && element->GetGameObject().ActiveInHierarchy();
  }

  void CreatePool(int count) {
    pool = {};
    for (int i = 0; i < count; ++i) CreateObject(false);
  }

  Engine::Ref<T> CreateObject(bool isActiveByDefault) {
    Engine::Scene& scene = container ? container->GetGameObject().GetScene() : Engine::Scene::Current();
    T* clone = scene.Instantiate(prefab, container.Get());
    clone->GetGameObject().SetActive(isActiveByDefault);
    pool.emplace_back(clone);
    return Engine::Ref<T>(clone);
  }
};

}  // namespace Vantor::UI::FX
