// Easing curves against Robert Penner's equations, and their names.

#include "engine/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

using Engine::Easing;

// The engine's float easing curves are checked against a double-precision reference, against
// hand-worked numbers, and at and beyond both ends of the 0 to 1 range. Their names are checked in
// both directions. Most of the tests walk Engine::kEasings, so they reach just the curves that
// list holds, and the first test ties the list's order to the enum. A new curve needs its own case
// in Penner, and a place in the leaving set if it overshoots.
constexpr double kPi = 3.14159265358979323846;

// Penner's equations as he wrote them, with start 0, change 1 and duration 1.
double PennerOutBounce(double t) {
  // Since 2.75 squared is 7.5625, each of the four parabolas reaches 1 where it meets the next, so
  // the curve has no jumps. At t = 0.8 the third piece applies: t becomes -0.05 / 2.75, its square
  // times 7.5625 is 0.0025, and the result is 0.94.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + .75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + .9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + .984375;
}

// The in curve is the out curve turned half a circle about (0.5, 0.5). At t = 0.25 the out curve
// at 0.75 gives 0.97265625, so this gives 0.02734375.
double PennerInBounce(double t) { return 1 - PennerOutBounce(1 - t); }

// The parameter t is a local copy which many cases shift or rescale before use, so the order of
// statements within a case matters. The switch has no default, and an easing without a case ends
// at the failure below it.
double Penner(Easing easing, double t) {
  const double s = 1.70158;
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::InSine:
      return -std::cos(t * (kPi / 2)) + 1;
    case Easing::OutSine:
      return std::sin(t * (kPi / 2));
    case Easing::InOutSine:
      return -0.5 * (std::cos(kPi * t) - 1);
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return -t * (t - 2);
    case Easing::InOutQuad:
      // The in-out cases stretch t to 0 to 2 and use one half of the curve on each side of 1. At t
      // = 0.75, t becomes 1.5, then 0.5, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
      t *= 2;
      if (t < 1) return 0.5 * t * t;
      t -= 1;
      return -0.5 * (t * (t - 2) - 1);
    case Easing::InCubic:
      return t * t * t;
    case Easing::OutCubic:
      t -= 1;
      return t * t * t + 1;
    case Easing::InOutCubic:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t;
      // The second half subtracts 2 rather than 1, so t runs from -1 to 0 and the power term fades
      // out at the end. At an input of 0.75, t is -0.5 here and the result is 0.5 * (-0.125 + 2) =
      // 0.9375.
      t -= 2;
      return 0.5 * (t * t * t + 2);
    case Easing::InQuart:
      return t * t * t * t;
    case Easing::OutQuart:
      t -= 1;
      return -(t * t * t * t - 1);
    case Easing::InOutQuart:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t * t;
      t -= 2;
      return -0.5 * (t * t * t * t - 2);
    case Easing::InQuint:
      return t * t * t * t * t;
    case Easing::OutQuint:
      t -= 1;
      return t * t * t * t * t + 1;
    case Easing::InOutQuint:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t * t * t;
      t -= 2;
      return 0.5 * (t * t * t * t * t + 2);
    case Easing::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the start has to be a case of
      // its own.
      return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Easing::OutExpo:
      return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
    case Easing::InOutExpo:
      // Both ends are tested before t is doubled; after that, t == 1 would mean the middle of the
      // curve.
      if (t == 0) return 0;
      if (t == 1) return 1;
      t *= 2;
      if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
      t -= 1;
      return 0.5 * (-std::pow(2, -10 * t) + 2);
    case Easing::InCirc:
      return -(std::sqrt(1 - t * t) - 1);
    case Easing::OutCirc:
      t -= 1;
      return std::sqrt(1 - t * t);
    case Easing::InOutCirc:
      t *= 2;
      if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5 * (std::sqrt(1 - t * t) + 1);
    case Easing::InBack:
      return t * t * ((s + 1) * t - s);
    case Easing::OutBack:
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    case Easing::InOutBack: {
      // The larger overshoot makes up for each half being scaled by 0.5. At an input of 0.25 the
      // curve dips to about -0.0997.
      const double s2 = s * 1.525;
      t *= 2;
      if (t < 1) return 0.5 * (t * t * ((s2 + 1) * t - s2));
      t -= 2;
      return 0.5 * (t * t * ((s2 + 1) * t + s2) + 2);
    }
    case Easing::InElastic: {
      // The sine is not zero at the start, where the formula would leave about -0.0005, so the
      // ends are returned as they are.
      if (t == 0 || t == 1) return t;
      const double p = .3;
      // A quarter period puts the sine at -1 when t - 1 is 0, which makes the formula arrive at 1.
      const double shift = p / 4;
      t -= 1;
      return -(std::pow(2, 10 * t) * std::sin((t - shift) * (2 * kPi) / p));
    }
    case Easing::OutElastic: {
      if (t == 0 || t == 1) return t;
      const double p = .3;
      const double shift = p / 4;
      return std::pow(2, -10 * t) * std::sin((t - shift) * (2 * kPi) / p) + 1;
    }
    case Easing::InOutElastic: {
      if (t == 0 || t == 1) return t;
      const double p = .3 * 1.5;
      const double shift = p / 4;
      t *= 2;
      t -= 1;
      // Here t runs from -1 to 1 and the halves meet at 0. Both give 0.5 there, because the sine
      // of minus a quarter turn is -1.
      if (t < 0) return -.5 * (std::pow(2, 10 * t) * std::sin((t - shift) * (2 * kPi) / p));
      return std::pow(2, -10 * t) * std::sin((t - shift) * (2 * kPi) / p) * .5 + 1;
    }
    case Easing::InBounce:
      return PennerInBounce(t);
    case Easing::OutBounce:
      return PennerOutBounce(t);
    case Easing::InOutBounce:
      if (t < 0.5) return PennerInBounce(t * 2) * .5;
      return PennerOutBounce(t * 2 - 1) * .5 + .5;
  }
  // A non-fatal failure lets the calling loop go on to its other curves; the 0 merely gives the
  // function a value to return.
  ADD_FAILURE() << "no reference for easing " << static_cast<int>(easing);
  return 0;
}

std::string NameOf(Easing easing) { return std::string(Engine::EasingName(easing)); }

// Each entry's position must equal its enum value, which also rules out gaps and duplicates. The
// check on the last entry catches a list that stops short.
TEST(EasingTest, TheListHoldsEveryEasingInOrder) {
  for (std::size_t i = 0; i < Engine::kEasings.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(Engine::kEasings[i]), i);
  }
  EXPECT_EQ(Engine::kEasings.back(), Easing::InOutBounce);
}

// The same float t goes to both sides, widened to double for the reference, so the rounding of
// 0.1f does not count as an error. The sample at 0.5 falls on the seam of the in-out curves.
TEST(EasingTest, EachCurveFollowsPennersEquation) {
  for (Easing easing : Engine::kEasings) {
    SCOPED_TRACE(NameOf(easing));
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f}) {
      EXPECT_NEAR(Engine::Evaluate(easing, t), Penner(easing, t), 1e-6) << "at t = " << t;
    }
  }
}

// These comparisons are exact, with no tolerance, so a curve must land on its end values. Input
// outside the range is held to the nearer end, and NaN counts as the start.
TEST(EasingTest, EachCurveIsExactlyZeroAtTheStartAndOneAtTheEnd) {
  for (Easing easing : Engine::kEasings) {
    SCOPED_TRACE(NameOf(easing));
    EXPECT_EQ(Engine::Evaluate(easing, 0.0f), 0.0f);
    EXPECT_EQ(Engine::Evaluate(easing, 1.0f), 1.0f);
    EXPECT_EQ(Engine::Evaluate(easing, -0.5f), 0.0f);
    EXPECT_EQ(Engine::Evaluate(easing, 1.5f), 1.0f);
    EXPECT_EQ(Engine::Evaluate(easing, std::nanf("")), 0.0f);
  }
}

// These constants do not pass through Penner, so a slip in the reference cannot hide an equal slip
// in the engine.
TEST(EasingTest, KnownValuesWorkedByHand) {
  struct Case {
    Easing easing;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Easing::Linear, 0.25f, 0.25f},
      {Easing::OutQuad, 0.5f, 0.75f},
      {Easing::InQuad, 0.75f, 0.5625f},
      {Easing::InOutQuad, 0.25f, 0.125f},
      {Easing::InOutQuad, 0.75f, 0.875f},
      {Easing::OutCubic, 0.5f, 0.875f},
      {Easing::InOutCubic, 0.25f, 0.0625f},
      {Easing::InOutQuart, 0.75f, 0.96875f},
      {Easing::InQuint, 0.5f, 0.03125f},
      {Easing::InOutSine, 0.5f, 0.5f},
      {Easing::OutSine, 0.5f, 0.70710678f},
      {Easing::InExpo, 0.5f, 0.03125f},
      {Easing::OutExpo, 0.5f, 0.96875f},
      {Easing::InOutExpo, 0.25f, 0.015625f},
      {Easing::InCirc, 0.5f, 0.13397460f},
      {Easing::InOutBack, 0.5f, 0.5f},
      {Easing::InBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4
      {Easing::OutBack, 0.5f, 1.0876975f},
      {Easing::OutElastic, 0.5f, 1.015625f},  // 2^-5 times sin(4.25 * 2 pi / 3) = 0.5
      {Easing::OutBounce, 0.5f, 0.765625f},   // 7.5625 (0.5 - 1.5 / 2.75)^2 + 0.75
      {Easing::OutBounce, 0.25f, 0.47265625f},
      {Easing::InBounce, 0.5f, 0.234375f},
      {Easing::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Engine::Evaluate(c.easing, c.t), c.expected, 1e-6) << NameOf(c.easing) << " at t = " << c.t;
  }
}

TEST(EasingTest, BackAndElasticCurvesLeaveTheRangeOthersStayInIt) {
  const std::set<Easing> leaving = {Easing::InBack,    Easing::OutBack,    Easing::InOutBack,
                                    Easing::InElastic, Easing::OutElastic, Easing::InOutElastic};
  for (Easing easing : Engine::kEasings) {
    // Starting both extremes at 0 is harmless, since 0 lies within the permitted range.
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float value = Engine::Evaluate(easing, static_cast<float>(i) / 1000.0f);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    const bool left = lowest < -1e-6f || highest > 1.0f + 1e-6f;
    // The equality works both ways: a listed curve that stays within 0 to 1 fails, just as an
    // unlisted one that leaves it does.
    EXPECT_EQ(left, leaving.count(easing) == 1) << NameOf(easing) << " spans " << lowest << " to " << highest;
  }
}

TEST(EasingTest, NamesRoundTrip) {
  std::set<std::string> seen;
  for (Easing easing : Engine::kEasings) {
    const std::string_view name = Engine::EasingName(easing);
    EXPECT_FALSE(name.empty());
    // The insertion reports false when the name is already in the set, so two curves sharing a
    // name are caught here.
    EXPECT_TRUE(seen.insert(std::string(name)).second) << name << " twice";
    EXPECT_EQ(Engine::EasingFromName(name), std::optional<Easing>(easing)) << name;
  }
}

TEST(EasingTest, NamesAreTheStandardOnes) {
  EXPECT_EQ(NameOf(Easing::Linear), "Linear");
  EXPECT_EQ(NameOf(Easing::OutQuad), "OutQuad");
  EXPECT_EQ(NameOf(Easing::InOutSine), "InOutSine");
  EXPECT_EQ(NameOf(Easing::OutBack), "OutBack");
  EXPECT_EQ(NameOf(Easing::InOutElastic), "InOutElastic");
  EXPECT_EQ(NameOf(Easing::OutBounce), "OutBounce");
  EXPECT_EQ(Engine::EasingFromName("InOutCirc"), std::optional<Easing>(Easing::InOutCirc));
  EXPECT_EQ(Engine::EasingFromName("InQuart"), std::optional<Easing>(Easing::InQuart));
}

TEST(EasingTest, UnknownNamesFindNothing) {
  // Lookup is exact: letter case, a trailing space, a missing direction and an added prefix each
  // prevent a match.
  for (std::string_view name : {"", "outquad", "OutQuad ", "Quad", "EaseOutQuad", "Unset"}) {
    EXPECT_EQ(Engine::EasingFromName(name), std::nullopt) << "'" << name << "'";
  }
  // The switch in Penner names 31 curves, numbered from 0, so 31 is the first value past the last
  // one. Adding a curve would make this value a real one.
  EXPECT_TRUE(Engine::EasingName(static_cast<Easing>(31)).empty());
}

TEST(EasingTest, TheDefaultIsOutQuad) { EXPECT_EQ(Engine::kDefaultEasing, Easing::OutQuad); }

}  // namespace
