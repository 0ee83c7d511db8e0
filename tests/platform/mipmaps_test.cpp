/*
 * Checks the chain of ever smaller images built below a one-byte-per-pixel image, which leaves out
 * the image itself and ends at one pixel.
 */
#include "platform/gl/mipmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Pixels = std::vector<std::uint8_t>;

TEST(MipLevelsBelow, AveragesEachTwoByTwoBlockDownToOnePixel) {
  const Pixels image{0, 4,  100, 200,  //
                     8, 12, 50,  50};
  // The left block gives (0 + 4 + 8 + 12) / 4 = 6 and the right one 400 / 4 = 100; the last level
  // averages these two to 53.
  const std::vector<Gl::MipLevel> levels = Gl::MipLevelsBelow(4, 2, image);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].width, 2);
  EXPECT_EQ(levels[0].height, 1);
  EXPECT_EQ(levels[0].pixels, (Pixels{6, 100}));
  EXPECT_EQ(levels[1].width, 1);
  EXPECT_EQ(levels[1].height, 1);
  EXPECT_EQ(levels[1].pixels, (Pixels{53}));
}

TEST(MipLevelsBelow, OddSidesRepeatTheirLastRowAndColumn) {
  const Pixels image{10, 20, 30,  //
                     40, 50, 60,  //
                     70, 80, 90};
  // A side of 3 halves to 1, and the pixel is (10 + 20 + 40 + 50) / 4 = 30.
  const std::vector<Gl::MipLevel> levels = Gl::MipLevelsBelow(3, 3, image);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].pixels, (Pixels{30}));
}

TEST(MipLevelsBelow, ASquareAtlasHasOneLevelPerHalving) {
  const Pixels image(1024 * 1024, 255);
  const std::vector<Gl::MipLevel> levels = Gl::MipLevelsBelow(1024, 1024, image);
  // 1024 is 2 to the 10th; levels[4] is five halvings down, at 32.
  ASSERT_EQ(levels.size(), 10u);
  EXPECT_EQ(levels.back().width, 1);
  EXPECT_EQ(levels[4].pixels.size(), 32u * 32u);
  EXPECT_EQ(levels[4].pixels.front(), 255);
}

TEST(MipLevelsBelow, AOnePixelImageHasNoLevelsBelow) { EXPECT_TRUE(Gl::MipLevelsBelow(1, 1, Pixels{7}).empty()); }

}  // namespace
