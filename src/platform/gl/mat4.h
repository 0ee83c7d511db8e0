/*
 * Builds and multiplies the matrices that take world positions to GL's clip space. The element at
 * column c and row r is m[c * 4 + r]. A product applies its right-hand matrix first, so the
 * projection goes on the left of the view.
 */
#pragma once

#include <array>
#include <cmath>

#include "engine/math_types.h"

namespace Gl {

// Column-major 4x4 matrix, as GL wants it.
struct Mat4 {
  // Starts as all zeros, so the functions below write only the other elements.
  std::array<float, 16> m{};

  static Mat4 Identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }

  // Maps a depth of -nearClip to -1 and -farClip to 1 after the divide by w, which m[11] sets to
  // -z. The aspect must not be zero, nor the two clip distances equal.
  static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(verticalFovDegrees * 0.5f * 0.017453292f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farClip + nearClip) / (nearClip - farClip);
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * farClip * nearClip / (nearClip - farClip);
    return r;
  }

  // A view from eye towards target in the game's left-handed world (+z away from the viewer, +x to
  // the right), as GL's clip space expects it.
  static Mat4 LookAt(Engine::Vector3 eye, Engine::Vector3 target, Engine::Vector3 up) {
    // With `up` as +y and a view along +z, `s` comes out as +x. `up` must not be parallel to the
    // view, or `s` and `u` become zero and the picture collapses.
    const Engine::Vector3 f = Normalize(target - eye);
    const Engine::Vector3 s = Normalize(Cross(up, f));
    const Engine::Vector3 u = Cross(f, s);
    Mat4 r = Identity();
    r.m[0] = s.x;
    r.m[4] = s.y;
    r.m[8] = s.z;
    r.m[1] = u.x;
    r.m[5] = u.y;
    r.m[9] = u.z;
    // Negated so that what lies ahead has a negative z, as Perspective expects.
    r.m[2] = -f.x;
    r.m[6] = -f.y;
    r.m[10] = -f.z;
    r.m[12] = -(s.x * eye.x + s.y * eye.y + s.z * eye.z);
    r.m[13] = -(u.x * eye.x + u.y * eye.y + u.z * eye.z);
    r.m[14] = f.x * eye.x + f.y * eye.y + f.z * eye.z;
    return r;
  }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[c * 4 + k];
        r.m[c * 4 + row] = sum;
      }
    }
    return r;
  }

  static Engine::Vector3 Cross(Engine::Vector3 a, Engine::Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // A zero vector is returned as it is, which avoids a division by zero.
  static Engine::Vector3 Normalize(Engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > 0.0f ? v * (1.0f / length) : v;
  }
};

}  // namespace Gl
