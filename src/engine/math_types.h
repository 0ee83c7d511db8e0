/*
 * Small value types for vectors, rotations and colours, compared field by field with exact
 * equality, so floats that differ only by rounding are unequal.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend bool operator==(Vector3 a, Vector3 b) = default;

  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Quaternion {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static Quaternion Identity() { return {}; }
  // The angle is halved inside: 90 degrees gives w and z of about 0.707, and Rotate then carries
  // the x axis onto the y axis.
  static Quaternion AroundZ(float degrees);

  // The product turns by b first, then by a, so order matters.
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend bool operator==(Quaternion a, Quaternion b) = default;
  // Flipping the vector part undoes the rotation only at unit length; nothing here normalises.
  Quaternion Inverse() const { return {w, -x, -y, -z}; }
  Vector3 Rotate(Vector3 v) const;
};

// A colour of four floats in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  friend bool operator==(Color, Color) = default;
  static Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  // t is not clamped: between 0 and 1, a t of 1.5 gives 1.5.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// A colour of four bytes.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  friend bool operator==(Color32, Color32) = default;
  // Dividing by 255 makes a full byte exactly 1.
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace Engine
