#pragma once

#include <string_view>
#include <vector>

#include "engine/math_types.h"
#include "engine/ui/canvas.h"

namespace Gl {

// The shapes the interface is drawn from; each is shaded by its signed distance, so edges stay
// smooth at any size.
enum class ShapeKind {
  Box,       // a rectangle with rounded corners; with a thickness, only its outline
  Triangle,  // pointing up, filling its box
  Star,      // five points; radius is the inner points' distance as a fraction of the outer
  Arc,       // a quarter circle's outline opening to the right, as in a speaker's waves
};

// One shape on the canvas, in canvas units.
struct PlacedShape {
  ShapeKind kind = ShapeKind::Box;
  Engine::UI::Vector2 center;
  Engine::UI::Vector2 halfSize;
  float radius = 0.0f;
  float thickness = 0.0f;
  float rotation = 0.0f;  // degrees, anticlockwise
  Engine::Color color = Engine::Color::White();
};

// The shapes that draw an image's sprite in a rectangle, tinted by `tint`.
// Panels stretch with the rectangle: "" (a plain rectangle), "Panel" (rounded corners), "Pill"
// (fully rounded ends), "Focus Ring" (a rounded outline, dark outside light). Icons keep their shape in the largest
// square that fits: "Circle", "Ring", "Coin", "Settings", "Pause", "Play", "Star", "Skull", "Sound", "SoundOff",
// "Vibro", "VibroOff", "Close", "Check". Flags stretch, named by country code: "de", "fr", "it", "ie", "nl", "at",
// "pl", "ua", "se", "jp". An unknown name draws nothing, so a misspelt sprite shows up as missing.
void AppendSpriteShapes(std::string_view sprite, const Engine::UI::Rect& rect, Engine::Color tint,
                        std::vector<PlacedShape>& out);

// True for the names AppendSpriteShapes draws.
bool IsKnownSprite(std::string_view sprite);

}  // namespace Gl
