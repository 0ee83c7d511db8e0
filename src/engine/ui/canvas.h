#pragma once

namespace Engine::UI {

// The interface is laid out on a portrait canvas of 720 × 1280 units.
inline constexpr float kReferenceWidth = 720.0f;
inline constexpr float kReferenceHeight = 1280.0f;
// The smallest window the interface is made for (0.375 px a unit): the desktop window is never
// smaller, and the interface's smallest text is an em of 11 px there.
inline constexpr int kSmallestScreenWidth = 320;
inline constexpr int kSmallestScreenHeight = 480;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Vector2, Vector2) = default;
};

// An axis-aligned rectangle in canvas units: x and y are its lower-left corner, y points up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {XMax(), YMax()}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  bool Contains(Vector2 point) const { return point.x >= x && point.x <= XMax() && point.y >= y && point.y <= YMax(); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// The reference canvas fitted to a screen by the smaller of the two ratios, so the whole reference
// size is always on screen: a screen taller than 9:16 gets a canvas 720 units wide and taller than
// 1280, a wider one a canvas 1280 units tall and wider than 720. What is anchored to the canvas's
// edges follows the screen's edges; what is centred keeps its place in the middle.
struct CanvasScale {
  float scale = 1.0f;  // screen pixels per canvas unit
  float width = kReferenceWidth;
  float height = kReferenceHeight;
  float screenHeight = kReferenceHeight;

  // The whole canvas, lower-left corner at the origin.
  Rect RootRect() const { return {0.0f, 0.0f, width, height}; }
  // Screen pixels have y pointing down from the top-left corner; canvas units have y pointing up.
  Vector2 ScreenToCanvas(float screenX, float screenY) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
};

// A screen that is not at least one pixel each way is taken as the reference size.
CanvasScale ScaleFor(float screenWidth, float screenHeight);

}  // namespace Engine::UI
