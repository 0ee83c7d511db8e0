#pragma once

namespace Vantor::UI::FX {

class Math {
 public:
  Math() = delete;

  // -1 or +1 with equal chance, from the engine's random source.
  static int RandomSign();
};

}  // namespace Vantor::UI::FX
