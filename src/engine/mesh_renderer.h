#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math_types.h"

namespace Engine {

// The shapes the front end knows how to draw, each at its renderer's drawn size (a box's width,
// height and depth; a ball's radius along each axis):
// - RoundedBox: an opaque box with softly rounded edges;
// - Ball: an opaque ball, lit at each pixel for its highlight;
// - Bead: the same on a coarser ball, for what is only a few pixels across;
// - Glow: a soft see-through ball, as see-through as its material's alpha;
// - Sky: fills the background with its material's "_Color1" (top) to "_Color2" (bottom);
// - FogBand: a see-through band of its material's "_Color" across the whole view;
// - CappedBlock: a flat-faced block of its material's "_Color" capped with its "_HColor", a
//   building of a skyline (its parent): the far background, seen straight ahead, whose body goes
//   on down below the view and which its material's "_Haze" covers by its alpha.
enum class MeshShape : std::uint8_t { RoundedBox, Ball, Bead, Glow, Sky, FogBand, CappedBlock };

// Draws one shape with one material at its object's position. The fields are in this order so
// that a renderer packs tightly: the tower holds hundreds of thousands.
class MeshRenderer : public Component {
 public:
  MaterialPtr material;
  MeshShape shape = MeshShape::RoundedBox;
  // Never moves once it is on (the tower's blocks): filed by height, so it is found cheaply.
  bool isStatic = false;
  // The shape's own size.
  Vector3 size{1.0f, 1.0f, 1.0f};
  // How much the light's highlight shows: 0 matte, 1 glossy.
  float gloss = 0.0f;
  // A Ball's outline: its edge shaded towards this colour, as strongly as its alpha (0: none), so
  // that it stands out against whatever is behind it, whatever its own colour.
  Color32 rim{0, 0, 0, 0};

  // A moving renderer is drawn at its size times its object's scale and every parent's. A static
  // one, which neither moves nor grows, is drawn at its size alone: the tower's many blocks cost
  // no walk up their parents each frame.
  Vector3 DrawnSize() const { return isStatic ? size : ScaledSize(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class T>
  friend class IndexedList;
  friend class StaticRenderers;
  Vector3 ScaledSize() const;

  int registryIndex_ = -1;
  int registryBand_ = 0;
  bool hasBand_ = false;
};

}  // namespace Engine
