/*
 * Turns a fraction of time into an eased fraction, and translates easings to and from their names.
 * Evaluate settles both ends itself and hands what lies strictly between to Curve, which computes
 * in double. The name lookups share one table that is parallel to kEasings. Nothing here keeps
 * state, so calls may come in any order.
 */
#include "engine/easing.h"

#include <cmath>
#include <cstddef>

namespace Engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // overshoot of the back curves (about 10 %)
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2.0 * kPi / 3.0;  // a period of 0.3
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Indexed by the enumeration's value and paired with kEasings by position, so a new easing needs
// its name at the same place in this list. A name too few still compiles and leaves an empty entry
// at the end.
constexpr std::array<std::string_view, kEasings.size()> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// Four parabolas of the same steepness, each shifted to its own low point. As n is d squared, the
// first reaches 1 at t = 1/d, where the next takes over. At t = 0.5 the second applies: t becomes
// about -0.045, and the result is 0.0156 + 0.75 = 0.7656.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// The curves for 0 < t < 1.
double Curve(Easing easing, double t) {
  const double u = 1.0 - t;  // time left
  // Twice the time left, which falls from 1 to 0 over the second half. The power curves below meet
  // at 0.5 there: InOutQuad at t = 0.75 has v = 0.5 and gives 1 - 0.125 = 0.875.
  const double v = 2.0 - 2.0 * t;
  const bool firstHalf = t < 0.5;
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::InSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Easing::OutSine:
      return std::sin(t * kPi / 2.0);
    case Easing::InOutSine:
      return (1.0 - std::cos(kPi * t)) / 2.0;
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return 1.0 - u * u;
    case Easing::InOutQuad:
      return firstHalf ? 2.0 * t * t : 1.0 - v * v / 2.0;
    case Easing::InCubic:
      return t * t * t;
    case Easing::OutCubic:
      return 1.0 - u * u * u;
    case Easing::InOutCubic:
      return firstHalf ? 4.0 * t * t * t : 1.0 - v * v * v / 2.0;
    case Easing::InQuart:
      return t * t * t * t;
    case Easing::OutQuart:
      return 1.0 - u * u * u * u;
    case Easing::InOutQuart:
      return firstHalf ? 8.0 * t * t * t * t : 1.0 - v * v * v * v / 2.0;
    case Easing::InQuint:
      return t * t * t * t * t;
    case Easing::OutQuint:
      return 1.0 - u * u * u * u * u;
    case Easing::InOutQuint:
      return firstHalf ? 16.0 * t * t * t * t * t : 1.0 - v * v * v * v * v / 2.0;
    case Easing::InExpo:
      // Starts from about 0.001 rather than 0, since 2 to the power -10 is not zero; Evaluate
      // supplies the exact end.
      return std::pow(2.0, 10.0 * t - 10.0);
    case Easing::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Easing::InOutExpo:
      return firstHalf ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, 10.0 - 20.0 * t)) / 2.0;
    case Easing::InCirc:
      return 1.0 - std::sqrt(1.0 - t * t);
    case Easing::OutCirc:
      return std::sqrt(1.0 - u * u);
    case Easing::InOutCirc:
      return firstHalf ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0 : (std::sqrt(1.0 - v * v) + 1.0) / 2.0;
    case Easing::InBack:
      // The squared term outweighs the cubic one early on, so the curve first dips below 0: about
      // -0.088 at t = 0.5.
      return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Easing::OutBack:
      return 1.0 - (kBack + 1.0) * u * u * u + kBack * u * u;
    case Easing::InOutBack: {
      const double w = 2.0 * t;
      if (firstHalf) return w * w * ((kBackInOut + 1.0) * w - kBackInOut) / 2.0;
      // Here -v is 2t - 2, the signed distance from the end. At t = 0.5 both halves give 0.5.
      return (v * v * ((kBackInOut + 1.0) * -v + kBackInOut) + 2.0) / 2.0;
    }
    case Easing::InElastic:
      // The shift of 10.75 puts the sine at -1 when t reaches 1, so the curve arrives at 1.
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElastic);
    case Easing::OutElastic:
      return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElastic) + 1.0;
    case Easing::InOutElastic: {
      const double wave = std::sin((20.0 * t - 11.125) * kElasticInOut);
      if (firstHalf) return -std::pow(2.0, 20.0 * t - 10.0) * wave / 2.0;
      return std::pow(2.0, 10.0 - 20.0 * t) * wave / 2.0 + 1.0;
    }
    case Easing::InBounce:
      return 1.0 - OutBounce(u);
    case Easing::OutBounce:
      return OutBounce(t);
    case Easing::InOutBounce:
      return firstHalf ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  // A value outside the enumeration eases linearly.
  return t;
}

}  // namespace

float Evaluate(Easing easing, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(Curve(easing, t));
}

std::string_view EasingName(Easing easing) {
  // A negative value becomes a huge index, so the one comparison below rejects it too.
  const auto index = static_cast<std::size_t>(easing);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<Easing> EasingFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return kEasings[i];
  }
  return std::nullopt;
}

}  // namespace Engine
