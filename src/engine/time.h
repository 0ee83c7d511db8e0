#pragma once

#include <cstdint>

namespace Engine {

// The engine clock. Game code reads time only from here; the scene advances it once per frame.
class Time {
 public:
  // Seconds of the current frame, scaled by the time scale (and capped for long frames).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Game time since the scene started: the sum of the scaled frame times.
  static double GameTime();
  static double UnscaledTime();
  static std::int64_t FrameCount();

  static float TimeScale();
  static void SetTimeScale(float scale);

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int VSyncCount();
  static void SetVSyncCount(int count);

  // Longest frame the game is told about; longer frames are slowed down rather than skipped.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Engine use.
  static void Reset();
  static void BeginFrame(float unscaledDeltaTime);
};

}  // namespace Engine
