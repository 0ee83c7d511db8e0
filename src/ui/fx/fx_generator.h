#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/component.h"
#include "engine/prefab.h"
#include "ui/fx/fx_object.h"
#include "ui/fx/pool_mono.h"

namespace Vantor::UI::FX {

template <class T>
struct FXGeneratorSceneValues {
  // The particle template.
  Engine::Prefab<T> prefab;
  // Particles cloned at creation.
  int poolCount = 3;
  // Handed to the pool: it grows instead of failing when every particle is out.
  bool autoExpand = false;
};

// The base of every pooled effect generator: it clones its particles at creation, inactive, under
// its own object, and keeps them for its whole life.
template <class T>
requires std::derived_from<T, FXObject>
class FXGenerator : public Engine::Component, protected FXGeneratorSceneValues<T> {
 public:
  using SceneValues = FXGeneratorSceneValues<T>;

  void Awake() override { InitFXPool(); }

 protected:
  explicit FXGenerator(SceneValues values) : SceneValues(std::move(values)) {}

  virtual void InitFXPool() {
    fxPool = std::make_unique<PoolMono<T>>(this->prefab, this->poolCount, GetTransform());
    fxPool->autoExpand = this->autoExpand;
  }

  std::unique_ptr<PoolMono<T>> fxPool;
};

}  // namespace Vantor::UI::FX
