#include <gtest/gtest.h>

#include <array>
#include <iostream>

#include "scene/scene_values.h"
#include "support/colour_vision.h"

namespace {

using ColourVision::Ciede2000;
using ColourVision::Lab;
using ColourVision::Vision;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, among them the hue-angle wrap-arounds
// (the a* signs flipping near b* = 0) that a careless formula gets wrong.
struct PublishedPair {
  Lab first;
  Lab second;
  double difference;
};
constexpr std::array<PublishedPair, 12> kPublished{{
    {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
    {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
    {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
    {{50, 0, 0}, {50, -1, 2}, 2.3669},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
    {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
    {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
    {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
}};

TEST(ColourVision, Ciede2000GivesThePublishedDifferences) {
  for (const PublishedPair& pair : kPublished) {
    EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 1e-4) << pair.difference;
    EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 1e-4) << pair.difference;
  }
}

// Each simulation keeps white, greys and black as they are: a deficiency changes hues, not greys.
TEST(ColourVision, EverySimulationKeepsGreysGrey) {
  for (const Vision vision : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
    for (const std::uint8_t level : {0, 60, 128, 200, 255}) {
      const Engine::Color32 grey{level, level, level, 255};
      EXPECT_LT(Ciede2000(ColourVision::SeenAs(grey, Vision::Normal), ColourVision::SeenAs(grey, vision)), 0.05)
          << static_cast<int>(vision) << " " << static_cast<int>(level);
    }
  }
}

// Every palette's six colours are told apart at a glance by the vision it is made for and by
// normal vision: the closest pair under each is at least 20 apart.
TEST(BlockColours, EachPaletteIsFarApartForItsVisionAndForNormalVision) {
  const std::array<std::pair<Vision, const char*>, 4> madeFor{{{Vision::Normal, "normal vision"},
                                                               {Vision::Protanopia, "protanopia"},
                                                               {Vision::Deuteranopia, "deuteranopia"},
                                                               {Vision::Tritanopia, "tritanopia"}}};
  ASSERT_EQ(SceneValues::kPalettes.size(), madeFor.size());
  for (std::size_t i = 0; i < madeFor.size(); ++i) {
    const SceneValues::Palette& palette = SceneValues::kPalettes[i];
    const auto& [vision, visionName] = madeFor[i];
    for (const Vision seenBy : {Vision::Normal, vision}) {
      const ColourVision::ClosestPair closest = ColourVision::Closest(palette.looks, seenBy);
      std::cout << palette.name << " under " << (seenBy == Vision::Normal ? "normal vision" : visionName)
                << ": the closest pair is " << SceneValues::kBlockColours[closest.first].name << " / "
                << SceneValues::kBlockColours[closest.second].name << ", " << closest.difference << " apart\n";
      EXPECT_GE(closest.difference, 20.0) << palette.name;
    }
  }
}

}  // namespace
