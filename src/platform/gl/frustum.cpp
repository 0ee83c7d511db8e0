/*
 * Extracts six inward-facing planes from a view-projection matrix once, then tests spheres against
 * them.
 */
#include "platform/gl/frustum.h"

namespace Gl {

Frustum::Frustum(const Mat4& viewProjection) {
  // Each plane is the last row of the matrix plus or minus another (Gribb and Hartmann).
  auto row = [&](int r) {
    // The matrix is stored column by column, so a row's elements lie four apart.
    return std::array<float, 4>{viewProjection.m[r], viewProjection.m[4 + r], viewProjection.m[8 + r],
                                viewProjection.m[12 + r]};
  };
  const std::array<float, 4> w = row(3);
  int next = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const std::array<float, 4> a = row(axis);
    for (const float sign : {1.0f, -1.0f}) {
      const Engine::Vector3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      const float length = normal.Magnitude();
      // Normal and offset are divided by the same length, which makes the plane test a distance
      // that can be compared with a radius.
      planes_[static_cast<std::size_t>(next++)] = {normal * (1.0f / length), (w[3] + sign * a[3]) / length};
    }
  }
}

bool Frustum::MaySee(Engine::Vector3 centre, float radius) const {
  for (const Plane& plane : planes_) {
    // At -radius exactly the sphere still touches the plane and is kept.
    if (plane.normal.x * centre.x + plane.normal.y * centre.y + plane.normal.z * centre.z + plane.offset < -radius) {
      return false;
    }
  }
  return true;
}

}  // namespace Gl
