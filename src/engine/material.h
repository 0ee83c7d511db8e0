#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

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
  Color GetMainColor() const { return color_; }
  void SetMainColor(Color color) { color_ = color; }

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
  std::map<std::string, Color> properties_;
  Mark mark_ = Mark::None;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
