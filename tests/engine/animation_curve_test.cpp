// Animation curves: Hermite segments between keys, held values outside them, the ready-made curves.

#include "engine/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// The cubic Hermite segment from k0 to k1, written from its basis functions.
double Hermite(const Keyframe& k0, const Keyframe& k1, double time) {
  // The tangents are slopes per unit of time while s runs from 0 to 1, so each is multiplied by
  // the span below; without that, only segments of length 1 would come out right.
  const double span = k1.time - k0.time;
  const double s = (time - k0.time) / span;
  // At s = 0 only h00 is 1 and the other three are 0, and at s = 1 only h01 is, so the segment
  // meets both key values whatever the tangents.
  const double h00 = (1 + 2 * s) * (1 - s) * (1 - s);
  const double h10 = s * (1 - s) * (1 - s);
  const double h01 = s * s * (3 - 2 * s);
  const double h11 = s * s * (s - 1);
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

TEST(AnimationCurveTest, ByDefaultIsZeroFromTimeZeroToOne) {
  const AnimationCurve curve;
  // The default curve has two keys, not none, and front and back may only be called on a list that
  // is not empty.
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_EQ(curve.Keys().front().time, 0.0f);
  EXPECT_EQ(curve.Keys().back().time, 1.0f);
  for (float time : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(curve.Evaluate(time), 0.0f) << time;
}

TEST(AnimationCurveTest, FollowsTheHermiteFormulaInsideEachSegment) {
  // The spans are 2 and 1 and the two tangents at b differ, so a curve that forgot to scale by the
  // span or took the tangent of the wrong side would miss the formula.
  const Keyframe a{0.0f, 1.0f, 0.0f, 2.0f};
  const Keyframe b{2.0f, 3.0f, -1.0f, 0.5f};
  const Keyframe c{3.0f, -2.0f, 4.0f, 0.0f};
  const AnimationCurve curve({a, b, c});
  struct Case {
    float time;
    // References to the keys above, which outlive the loop.
    const Keyframe& from;
    const Keyframe& to;
  };
  for (const Case& sample :
       {Case{0.25f, a, b}, Case{1.0f, a, b}, Case{1.7f, a, b}, Case{2.2f, b, c}, Case{2.5f, b, c}, Case{2.9f, b, c}}) {
    EXPECT_NEAR(curve.Evaluate(sample.time), Hermite(sample.from, sample.to, sample.time), 1e-5) << sample.time;
  }
}

TEST(AnimationCurveTest, PassesThroughEveryKey) {
  const AnimationCurve curve({{0.0f, 1.0f, 0.0f, 5.0f}, {0.5f, -2.0f, 3.0f, -3.0f}, {1.0f, 4.0f, 1.0f, 1.0f}});
  for (const Keyframe& key : curve.Keys()) EXPECT_NEAR(curve.Evaluate(key.time), key.value, 1e-6) << key.time;
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeys) {
  // The steep tangents would show if the curve ran on past its keys: a straight line of slope 7
  // from the first key would give -5 at time 0, not 2.
  const AnimationCurve curve({{1.0f, 2.0f, 7.0f, 7.0f}, {3.0f, 5.0f, 7.0f, 7.0f}});
  EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(-100.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(3.5f), 5.0f);
  EXPECT_EQ(curve.Evaluate(100.0f), 5.0f);
  // NaN compares false with every key time, so the result depends on how the search is written; it
  // has to be the first key's value, not NaN.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

TEST(AnimationCurveTest, SortsKeysGivenOutOfOrder) {
  const Keyframe early{0.0f, 0.0f, 0.0f, 1.0f};
  const Keyframe late{1.0f, 2.0f, 1.0f, 0.0f};
  // The later key is given first. The check on the front key shows that the stored list itself is
  // sorted, and the value inside the segment that each key kept its own tangents.
  const AnimationCurve curve({late, early});
  EXPECT_EQ(curve.Keys().front().time, 0.0f);
  EXPECT_NEAR(curve.Evaluate(0.4f), Hermite(early, late, 0.4), 1e-6);
}

TEST(AnimationCurveTest, WithOneKeyIsConstantAndWithNoneIsZero) {
  // With a single key there is no segment for the tangents of 9 to shape.
  EXPECT_EQ(AnimationCurve({{0.5f, 3.0f, 9.0f, 9.0f}}).Evaluate(0.1f), 3.0f);
  EXPECT_EQ(AnimationCurve({{0.5f, 3.0f, 9.0f, 9.0f}}).Evaluate(0.9f), 3.0f);
  // The empty vector is spelled out to ask for a curve without keys; the default constructor gives
  // two.
  EXPECT_EQ(AnimationCurve(std::vector<Keyframe>{}).Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, ReadyMadeCurves) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  // The linear curve over other ranges falls from 10 to 6 in 2 units of time, so 1.5 units in it
  // stands at 10 - 3 = 7. The last ease-in-out has s = 0.75, where 3s^2 - 2s^3 is 0.84375; over a
  // rise of 2 from 2 that gives 3.6875. The step of no length is read after its time, so it holds
  // the end value, and must not divide by zero.
  const std::vector<Case> cases = {
      {"constant", AnimationCurve::Constant(0.0f, 1.0f, 0.7f), 0.4f, 0.7f},
      {"constant beyond its end", AnimationCurve::Constant(0.0f, 1.0f, 0.7f), 3.0f, 0.7f},
      {"linear at a quarter", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.25f},
      {"linear at its end", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 1.0f},
      {"linear over other ranges", AnimationCurve::Linear(2.0f, 10.0f, 4.0f, 6.0f), 3.5f, 7.0f},
      {"linear step of no length", AnimationCurve::Linear(1.0f, 0.0f, 1.0f, 1.0f), 2.0f, 1.0f},
      {"ease-in-out at its middle", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 0.5f},
      // 3s^2 - 2s^3 with flat tangents.
      {"ease-in-out at a quarter", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), 0.25f, 0.15625f},
      {"ease-in-out over other ranges", AnimationCurve::EaseInOut(0.0f, 2.0f, 2.0f, 4.0f), 1.5f, 3.6875f},
  };
  // Near 7 neighbouring floats lie about 5e-7 apart, so this tolerance leaves room for only a
  // couple of rounding steps.
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6) << c.name;
}

}  // namespace
