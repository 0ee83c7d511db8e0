#pragma once

#include <utility>
#include <vector>

#include "engine/random.h"

namespace Vantor::Utils {

// In-place shuffles with one shared generator, created with the default seed on first use.
class ListExtension {
 public:
  // Fisher-Yates from the end of the list.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    auto n = list.size();
    while (n > 1) {
      const auto k = static_cast<std::size_t>(Generator().Below(static_cast<std::uint32_t>(n)));
      n -= 1;
      std::swap(list[k], list[n]);
    }
  }

 private:
  static Engine::Pcg32& Generator();
};

}  // namespace Vantor::Utils
