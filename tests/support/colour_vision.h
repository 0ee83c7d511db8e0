/*
 * Measures how alike colours look to a given kind of vision. SeenAs takes an 8-bit colour to
 * linear light, applies the matrix for the vision and converts the result to Lab; Ciede2000 gives
 * the distance between two Lab colours; Closest does both for each pair of a set and keeps the
 * smallest distance. The functions share nothing but constant matrices, so they can be called in
 * any order.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

#include "engine/math_types.h"

// How far apart two colours look, and how they look to someone with a colour vision deficiency:
// CIEDE2000 colour differences between sRGB colours (D65), and the full-severity dichromacy
// simulations of Machado, Oliveira and Fernandes (2009), applied to linear RGB.
namespace ColourVision {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

using Matrix = std::array<std::array<double, 3>, 3>;

inline const Matrix& SimulationOf(Vision vision) {
  // In this and the other matrices each row adds up to 1 within rounding, so white and greys keep
  // their colour. The matrices are static because the function returns a reference to them.
  static constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  static constexpr Matrix kProtanopia{
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
  static constexpr Matrix kDeuteranopia{
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
  static constexpr Matrix kTritanopia{
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
  switch (vision) {
    case Vision::Protanopia:
      return kProtanopia;
    case Vision::Deuteranopia:
      return kDeuteranopia;
    case Vision::Tritanopia:
      return kTritanopia;
    case Vision::Normal:
      break;
  }
  return kNormal;
}

struct Lab {
  double l = 0, a = 0, b = 0;
};

// Undoes the sRGB encoding, since the matrices apply to linear light. The straight part covers
// channels 0 to 10 (10 / 255 is about 0.039); from 11 on the power curve applies.
inline double ToLinear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L*a*b* of an sRGB colour as someone with the given vision sees it.
inline Lab SeenAs(Engine::Color32 colour, Vision vision) {
  const std::array<double, 3> linear{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
  const Matrix& simulation = SimulationOf(vision);
  std::array<double, 3> rgb{};
  for (std::size_t row = 0; row < 3; ++row) {
    double sum = 0;
    for (std::size_t column = 0; column < 3; ++column) sum += simulation[row][column] * linear[column];
    // Negative weights and weights above 1 can leave the range: pure green seen with protanopia
    // gives a red of 1.052583, cut to 1, and a blue of -0.048116, cut to 0.
    rgb[row] = std::clamp(sum, 0.0, 1.0);
  }
  // The divisors are the sums of the x and z weights, so white gives 1 for x, y and z, and from
  // that l = 116 - 16 = 100 with a = b = 0.
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  constexpr double kDelta = 6.0 / 29.0;
  const auto f = [](double t) {
    // Both branches give 6/29 at the limit, so there is no jump. Black takes the straight one:
    // f(0) = 4/29, and 116 * 4/29 - 16 = 0.
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIEDE2000 difference (Sharma, Wu and Dalal's formulation, kL = kC = kH = 1).
inline double Ciede2000(const Lab& first, const Lab& second) {
  constexpr double kPi = std::numbers::pi;
  const auto degrees = [](double radians) { return radians * 180.0 / kPi; };
  const auto radians = [](double angle) { return angle * kPi / 180.0; };
  const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
  const double power7 = std::pow(meanChroma, 7);
  // Stretches the a axis for colours near grey: g is 0.5 at chroma 0 and falls towards 0 for
  // strong colours.
  const double g = 0.5 * (1 - std::sqrt(power7 / (power7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1 = std::hypot(a1, first.b);
  const double c2 = std::hypot(a2, second.b);
  const auto hue = [&](double a, double b) {
    // Brings the angle into 0 to 360, so -90 becomes 270. A grey has no hue and gets 0, which the
    // mean hue below relies on.
    return a == 0 && b == 0 ? 0.0 : std::fmod(degrees(std::atan2(b, a)) + 360.0, 360.0);
  };
  const double h1 = hue(a1, first.b);
  const double h2 = hue(a2, second.b);
  const bool achromatic = c1 * c2 == 0;
  // The step goes the short way round the circle: from 350 to 10 the plain difference is -340,
  // which becomes 20.
  double hueStep = h2 - h1;
  if (achromatic) {
    hueStep = 0;
  } else if (hueStep > 180) {
    hueStep -= 360;
  } else if (hueStep < -180) {
    hueStep += 360;
  }
  const double deltaL = second.l - first.l;
  const double deltaC = c2 - c1;
  const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(radians(hueStep / 2));
  const double meanL = (first.l + second.l) / 2;
  const double meanC = (c1 + c2) / 2;
  // When one colour is grey its hue is 0, so the sum is simply the other colour's hue and must not
  // be halved.
  double meanH = h1 + h2;
  if (!achromatic) {
    if (std::abs(h1 - h2) <= 180) {
      meanH = (h1 + h2) / 2;
    } else {
      // The mean also has to lie on the short arc: 350 and 10 add up to 360, so the result is 0
      // and not 180 on the far side.
      meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                   0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
  // Peaks at a mean hue of 275 degrees and fades quickly on both sides, so the cross term in the
  // result matters only around there.
  const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double meanC7 = std::pow(meanC, 7);
  const double rc = 2 * std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
  const double sc = 1 + 0.045 * meanC;
  const double sh = 1 + 0.015 * meanC * t;
  const double rt = -std::sin(radians(2 * rotation)) * rc;
  return std::sqrt(std::pow(deltaL / sl, 2) + std::pow(deltaC / sc, 2) + std::pow(deltaH / sh, 2) +
                   rt * (deltaC / sc) * (deltaH / sh));
}

struct ClosestPair {
  double difference = 0;
  std::size_t first = 0, second = 0;
};

// The two colours of a set that look the most alike to someone with the given vision.
inline ClosestPair Closest(std::span<const Engine::Color32> colours, Vision vision) {
  // With fewer than two colours no pair is compared and the result stays at infinity with both
  // indices 0. The indices refer to the given span, and on a tie the first pair found is kept.
  ClosestPair closest{INFINITY, 0, 0};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (std::size_t j = i + 1; j < colours.size(); ++j) {
      const double difference = Ciede2000(SeenAs(colours[i], vision), SeenAs(colours[j], vision));
      if (difference < closest.difference) closest = {difference, i, j};
    }
  }
  return closest;
}

}  // namespace ColourVision
