/*
 * Keeps one process-wide set of time values that BeginFrame advances, so the getters return the
 * same figures until the next call. The time scale is applied only there, which means a new scale
 * shows from the next frame and never alters time already counted.
 */
#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct Clock {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double gameTime = 0.0;
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;
  float timeScale = 1.0f;
  int targetFrameRate = -1;
  int vSyncCount = 1;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::DeltaTime() { return TheClock().deltaTime; }
float Time::UnscaledDeltaTime() { return TheClock().unscaledDeltaTime; }
double Time::GameTime() { return TheClock().gameTime; }
double Time::UnscaledTime() { return TheClock().unscaledTime; }
std::int64_t Time::FrameCount() { return TheClock().frameCount; }
float Time::TimeScale() { return TheClock().timeScale; }

// NaN and infinity fall back to 1 and negatives become 0, so game time can stop but not run
// backwards.
void Time::SetTimeScale(float scale) { TheClock().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f; }

int Time::TargetFrameRate() { return TheClock().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { TheClock().targetFrameRate = framesPerSecond; }
int Time::VSyncCount() { return TheClock().vSyncCount; }
void Time::SetVSyncCount(int count) { TheClock().vSyncCount = count; }

// Puts the time scale, target frame rate and vsync count back to their defaults too, not just the
// counters.
void Time::Reset() { TheClock() = Clock{}; }

// The cap is applied before the scale: a 0.5 s frame at scale 2 counts 1/3 s unscaled and 2/3 s
// scaled.
void Time::BeginFrame(float unscaledDeltaTime) {
  Clock& clock = TheClock();
  const float unscaled =
      std::isfinite(unscaledDeltaTime) ? std::clamp(unscaledDeltaTime, 0.0f, kMaximumDeltaTime) : 0.0f;
  clock.unscaledDeltaTime = unscaled;
  clock.deltaTime = unscaled * clock.timeScale;
  clock.unscaledTime += unscaled;
  clock.gameTime += clock.deltaTime;
  clock.frameCount += 1;
}

}  // namespace Engine
