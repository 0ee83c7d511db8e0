#pragma once

#include "engine/component.h"
#include "engine/material.h"

namespace Engine {

// The shapes the front end knows how to draw.
enum class MeshShape { Slab, Platform, Character, Sphere, Coin, Puff, Sky, Fog, Building };

// Draws one shape with one material at its object's transform. The scenery's shapes are as large
// as their object's scale: a Puff is a soft ball; Sky fills the background with its material's
// "_Color1" (top) to "_Color2" (bottom); Fog is a see-through band of its "_Color"; a Building is
// a block of its "_Color" capped with its "_HColor".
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
