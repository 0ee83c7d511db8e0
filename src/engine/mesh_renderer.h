#pragma once

#include "engine/component.h"
#include "engine/material.h"

namespace Engine {

// The shapes the front end knows how to draw.
enum class MeshShape { Slab, Platform, Character, Sphere, Coin, Puff };

// Draws one shape with one material at its object's transform. A Puff (a soft ball of the
// scenery) is a sphere as large as its object's scale.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Slab;
  MaterialPtr material;
  // Never moves once it is on (the tower's blocks): filed by height, so it is found cheaply.
  bool isStatic = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class T>
  friend class IndexedList;
  friend class StaticRenderers;
  int registryIndex_ = -1;
  int registryBand_ = 0;
  bool hasBand_ = false;
};

}  // namespace Engine
