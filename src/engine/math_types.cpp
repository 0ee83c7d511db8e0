#include "engine/math_types.h"

namespace Engine {

Quaternion Quaternion::AroundZ(float degrees) {
  const float half = degrees * 0.5f * 0.017453292f;
  return {std::cos(half), 0.0f, 0.0f, std::sin(half)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
  const Vector3 q{x, y, z};
  const Vector3 t{2.0f * (q.y * v.z - q.z * v.y), 2.0f * (q.z * v.x - q.x * v.z), 2.0f * (q.x * v.y - q.y * v.x)};
  const Vector3 qt{q.y * t.z - q.z * t.y, q.z * t.x - q.x * t.z, q.x * t.y - q.y * t.x};
  return v + t * w + qt;
}

}  // namespace Engine
