#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/colour_blend.h"
#include "engine/math_types.h"

namespace Engine {

// A symbol a front end draws on a rounded box's face towards the eye and high on a ball's front,
// light with a dark edge, so that shapes can be told apart without their colours.
enum class Mark : std::uint8_t { None, Circle, Triangle, Square, Diamond, Star, Cross };

// A rendering material: a main colour, named colour properties and a mark. Materials are shared by
// reference; two renderers show the same colour exactly when they hold the same material.
class Material {
 public:
  Material(std::string name, Color color) : name_(std::move(name)), color_(color) {}

  const std::string& Name() const { return name_; }
  // The colour the material is, as the game reads and compares it.
  Color GetMainColor() const { return color_; }
  // Shown at once.
  void SetMainColor(Color color) {
    color_ = color;
    easeSeconds_ = 0.0f;
  }
  // What is drawn eases from `shown` into the main colour over `seconds` from `now`, while the main
  // colour is already the one the game reads: a change that would flicker settles in instead.
  void EaseInFrom(Color shown, double now, float seconds) {
    easeFrom_ = shown;
    easeStart_ = now;
    easeSeconds_ = seconds;
  }
  // The colour drawn at `now` (the engine's unscaled time): quick to leave the old colour, so that
  // the change answers its cause at once, and settling softly into the new.
  Color ShownColor(double now) const {
    const double t = easeSeconds_ > 0.0f ? (now - easeStart_) / easeSeconds_ : 1.0;
    if (t >= 1.0) return color_;
    const float left = 1.0f - static_cast<float>(t < 0.0 ? 0.0 : t);
    return BlendByHue(easeFrom_, color_, 1.0f - left * left * left);
  }

  void SetColor(const std::string& property, Color color) { properties_[property] = color; }
  Color GetColor(const std::string& property) const {
    auto it = properties_.find(property);
    return it == properties_.end() ? Color{} : it->second;
  }
  bool HasColor(const std::string& property) const { return properties_.count(property) != 0; }

  Mark GetMark() const { return mark_; }
  void SetMark(Mark mark) { mark_ = mark; }

 private:
  std::string name_;
  Color color_;
  Color easeFrom_;
  double easeStart_ = 0.0;
  float easeSeconds_ = 0.0f;
  std::map<std::string, Color> properties_;
  Mark mark_ = Mark::None;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
