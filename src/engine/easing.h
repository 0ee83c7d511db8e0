#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Engine {

// The standard easing curves (Robert Penner's equations), by their usual names.
enum class Easing {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Easing kDefaultEasing = Easing::OutQuad;

// Every easing, in the order of the enumeration.
inline constexpr std::array<Easing, 31> kEasings = {
    Easing::Linear,      Easing::InSine,     Easing::OutSine,      Easing::InOutSine, Easing::InQuad,
    Easing::OutQuad,     Easing::InOutQuad,  Easing::InCubic,      Easing::OutCubic,  Easing::InOutCubic,
    Easing::InQuart,     Easing::OutQuart,   Easing::InOutQuart,   Easing::InQuint,   Easing::OutQuint,
    Easing::InOutQuint,  Easing::InExpo,     Easing::OutExpo,      Easing::InOutExpo, Easing::InCirc,
    Easing::OutCirc,     Easing::InOutCirc,  Easing::InBack,       Easing::OutBack,   Easing::InOutBack,
    Easing::InElastic,   Easing::OutElastic, Easing::InOutElastic, Easing::InBounce,  Easing::OutBounce,
    Easing::InOutBounce,
};

// The eased fraction at t in 0..1 (t outside is clamped): exactly 0 at 0 and 1 at 1. Back and
// elastic curves leave 0..1 in between.
float Evaluate(Easing easing, float t);

// "OutQuad" for Easing::OutQuad; empty for a value outside the enumeration.
std::string_view EasingName(Easing easing);
// The easing of that exact name, if there is one.
std::optional<Easing> EasingFromName(std::string_view name);

}  // namespace Engine
