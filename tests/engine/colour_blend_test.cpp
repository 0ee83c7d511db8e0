#include "engine/colour_blend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

float Vividness(Engine::Color c) {
  const float most = std::max({c.r, c.g, c.b});
  return most > 0.0f ? (most - std::min({c.r, c.g, c.b})) / most : 0.0f;
}

// A blend starts and ends on its two colours, and on the way between two vivid ones stays about as
// vivid as they are, where a straight blend goes grey.
TEST(ColourBlendTest, ABlendRunsFromOneColourToTheOtherWithoutGoingGrey) {
  struct Case {
    const char* what;
    Engine::Color from, to;
  };
  const Case cases[] = {
      {"pink to green", {1.0f, 0.23f, 0.42f, 1.0f}, {0.15f, 0.8f, 0.55f, 1.0f}},
      {"violet to yellow", {0.56f, 0.27f, 0.93f, 1.0f}, {1.0f, 0.8f, 0.1f, 1.0f}},
      {"blue to orange", {0.1f, 0.4f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f}},
      {"red to red", {0.9f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto near = [](Engine::Color a, Engine::Color b) {
      return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
    };
    EXPECT_LT(near(Engine::BlendByHue(c.from, c.to, 0.0f), c.from), 1e-5f);
    EXPECT_LT(near(Engine::BlendByHue(c.from, c.to, 1.0f), c.to), 1e-5f);
    const float least = std::min(Vividness(c.from), Vividness(c.to));
    for (const float t : {0.25f, 0.5f, 0.75f}) {
      EXPECT_GE(Vividness(Engine::BlendByHue(c.from, c.to, t)), least - 1e-4f) << "at " << t;
    }
  }
  // The straight blend of the first pair, for comparison, is nearly grey halfway.
  EXPECT_LT(Vividness(Engine::Color::Lerp(cases[0].from, cases[0].to, 0.5f)), 0.3f);
}

}  // namespace
