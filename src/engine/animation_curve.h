#pragma once

#include <vector>

namespace Engine {

// A point of an animation curve: its value at a time and the slopes on either side of it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A float curve through keyframes, set in the scene: cubic Hermite between neighbouring keys,
// held at the first and the last key's value outside their times.
class AnimationCurve {
 public:
  // Constant 0 over the times 0 to 1.
  AnimationCurve();
  // The keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends, so it starts and arrives gently.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
