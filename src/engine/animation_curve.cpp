/*
 * Evaluates a curve through keyframes sorted by time. The factories only choose values and slopes
 * for two keys; Evaluate does the rest, holding the end values outside the keys and blending with
 * cubic Hermite weights between them.
 */
#include "engine/animation_curve.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Engine {

AnimationCurve::AnimationCurve() : AnimationCurve(Constant(0.0f, 1.0f, 0.0f)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys at one time keep their given order, which decides the values on either side of
  // a step.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Two keys at one time have no slope between them; the curve is then a step.
  const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // Written so that a time that is not a number takes the first key's value.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key strictly later than time. The checks above ensure that it exists and has a key
  // before it, and that span is above 0 even among keys sharing a time.
  const auto after =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k1 = *after;
  const Keyframe& k0 = *std::prev(after);
  const float span = k1.time - k0.time;
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Slopes are per unit of time, so span scales them to s. EaseInOut from 0 to 10 over times 0 to
  // 2, at 0.5: s is 0.25, h01 is 0.15625, the result 1.5625.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace Engine
