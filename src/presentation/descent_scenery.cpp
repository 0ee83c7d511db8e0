/*
 * Turns the height of the component's own transform into one smoothed depth each late update, and
 * derives the whole look from it. Positions are offsets from rests taken in the constructor, and
 * colours are blends from the surface scheme, so nothing accumulates from frame to frame.
 */
#include "presentation/descent_scenery.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "presentation/settings_screen.h"

namespace Vantor::Level {
namespace {

// Needs t within 0 to 1, as DepthShare gives it, or the rounded result could leave the byte's
// range.
std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

Engine::Color32 Blend(Engine::Color32 from, Engine::Color32 to, float t) {
  return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

}  // namespace

DescentScenery::DescentScenery(SceneValues values) : SceneValues(std::move(values)) {
  skylineTransform = skyline;
  if (skyline) skylineRest = skyline->LocalPosition();
  for (Engine::Transform* band : fogBands) fogRests.emplace_back(band, band->LocalPosition());
}

float DescentScenery::DepthShare() const { return 1.0f - std::exp(-depth / std::max(depthScale, 1e-3f)); }

void DescentScenery::LateUpdate() {
  const float below = std::max(0.0f, surfaceHeight - GetTransform().Position().y);
  if (!started || below >= depth) {
    depth = below;
  } else {
    // The exponential step makes the easing independent of frame rate, and unscaled time keeps it
    // going while the game is frozen.
    depth += (below - depth) * (1.0f - std::exp(-settleRate * Engine::Time::UnscaledDeltaTime()));
  }
  started = true;
  Show();
}

void DescentScenery::Show() {
  const float motion = SettingsScreen::ReducedMotion ? 0.0f : 1.0f;
  if (skylineTransform) {
    skylineTransform->SetLocalPosition(skylineRest + Engine::Vector3{0.0f, depth * skylineRise * motion, 0.0f});
  }
  const float span = std::max(fogHighest - fogLowest, 1e-3f);
  for (auto& [band, rest] : fogRests) {
    if (!band) continue;
    const float risen = rest.y + depth * fogRise * motion;
    // The inner fmod keeps the sign of a negative offset, so the span is added before the second.
    // With limits -30 and 30, a height of 35 wraps to -25, and -40 to 20.
    band->SetLocalPosition({rest.x, fogLowest + std::fmod(std::fmod(risen - fogLowest, span) + span, span), rest.z});
  }
  if (!surface.colorScheme) return;
  const ColorScheme& top = *surface.colorScheme;
  // A copy, so the surface colours stay intact as the next frame's starting point.
  ColorScheme shown = top;
  shown.buildingsMaterial = nullptr;  // the buildings keep their colours (their picture is kept)
  const float t = DepthShare();
  if (top.buildingsMaterial) {
    const Engine::Color haze = depths.buildingsColor.ToColor();
    top.buildingsMaterial->SetColor("_Haze", {haze.r, haze.g, haze.b, haze.a * t});
  }
  shown.skyColor1 = Blend(top.skyColor1, depths.skyColor1, t);
  shown.skyColor2 = Blend(top.skyColor2, depths.skyColor2, t);
  shown.fogColor = Blend(top.fogColor, depths.fogColor, t);
  shown.fogColor1 = Blend(top.fogColor1, depths.fogColor1, t);
  shown.ApplyScheme();
}

}  // namespace Vantor::Level
