#pragma once

#include <array>

#include "engine/math_types.h"
#include "platform/gl/mat4.h"

namespace Gl {

// The six planes around what a view and projection show, to leave out before drawing what lies
// wholly outside them.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  // False only when a sphere of this centre and radius lies wholly outside.
  bool MaySee(Engine::Vector3 centre, float radius) const;

 private:
  struct Plane {
    Engine::Vector3 normal;  // of unit length, pointing inwards
    float offset;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace Gl
