/*
 * Shrinks a single-channel image step by step into its smaller mipmap levels, each computed from
 * the one before. `pixels` must hold width times height bytes, row by row.
 */
#include "platform/gl/mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace Gl {
namespace {

MipLevel HalfOf(int width, int height, const std::vector<std::uint8_t>& pixels) {
  MipLevel level{std::max(1, width / 2), std::max(1, height / 2), {}};
  level.pixels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height));
  auto at = [&](int x, int y) {
    // Clamped for sides already down to 1: there 2 * x + 1 would be past the end, so the single
    // column or row counts twice.
    return static_cast<int>(pixels[static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(std::min(x, width - 1))]);
  };
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      // Adding 2 before the division rounds to the nearest: a sum of 42 gives 11, not 10.
      const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      level.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((sum + 2) / 4);
    }
  }
  return level;
}

}  // namespace

std::vector<MipLevel> MipLevelsBelow(int width, int height, const std::vector<std::uint8_t>& pixels) {
  std::vector<MipLevel> levels;
  const std::vector<std::uint8_t>* above = &pixels;
  // 4 x 1 gives 2 x 1 and then 1 x 1; an image of 1 x 1 gives no levels.
  while (width > 1 || height > 1) {
    levels.push_back(HalfOf(width, height, *above));
    width = levels.back().width;
    height = levels.back().height;
    // Taken anew after each push_back, which may move the levels in memory.
    above = &levels.back().pixels;
  }
  return levels;
}

}  // namespace Gl
