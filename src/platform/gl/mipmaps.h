#pragma once

#include <cstdint>
#include <vector>

namespace Gl {

// One level of a single-channel texture's mipmap chain.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The levels below a single-channel image, each a 2 x 2 box filter of the one above, down to
// 1 x 1. Built on the CPU: a software GL driver takes a fifth of a second to do the same for the
// label atlas, and the game would open that much later.
std::vector<MipLevel> MipLevelsBelow(int width, int height, const std::vector<std::uint8_t>& pixels);

}  // namespace Gl
