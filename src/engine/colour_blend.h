#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math_types.h"

namespace Engine {

// A colour `t` of the way from `from` to `to` (0 to 1) that turns round the colour wheel the short
// way, its vividness and lightness blended as it goes: a straight blend of two far-apart colours
// passes through grey, which on a whole tower reads as a dull flash.
inline Color BlendByHue(Color from, Color to, float t) {
  struct Hsv {
    float h, s, v;
  };
  const auto toHsv = [](Color c) {
    const float most = std::max({c.r, c.g, c.b});
    const float range = most - std::min({c.r, c.g, c.b});
    float h = 0.0f;
    if (range > 0.0f) {
      if (most == c.r) {
        h = std::fmod((c.g - c.b) / range + 6.0f, 6.0f);
      } else if (most == c.g) {
        h = (c.b - c.r) / range + 2.0f;
      } else {
        h = (c.r - c.g) / range + 4.0f;
      }
    }
    return Hsv{h, most > 0.0f ? range / most : 0.0f, most};
  };
  const Hsv a = toHsv(from);
  const Hsv b = toHsv(to);
  // A grey has no hue of its own: it takes the other's, and only its vividness changes.
  const float ha = a.s > 0.0f ? a.h : b.h;
  const float hb = b.s > 0.0f ? b.h : ha;
  float turn = hb - ha;
  if (turn > 3.0f) turn -= 6.0f;
  if (turn < -3.0f) turn += 6.0f;
  const float h = std::fmod(ha + turn * t + 6.0f, 6.0f);
  const float s = a.s + (b.s - a.s) * t;
  const float v = a.v + (b.v - a.v) * t;
  const float sector = std::floor(h);
  const float within = h - sector;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * within);
  const float rising = v * (1.0f - s * (1.0f - within));
  const float alpha = from.a + (to.a - from.a) * t;
  switch (static_cast<int>(sector)) {
    case 0:
      return {v, rising, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, rising, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {rising, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

}  // namespace Engine
