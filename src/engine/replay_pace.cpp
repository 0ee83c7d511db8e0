#include "engine/replay_pace.h"

#include <algorithm>

#include "engine/front_end.h"

namespace Engine {

void ReplayPace::ChangeSpeed(int steps) {
  const int chosen = std::clamp(static_cast<int>(speed_) + steps, 0, static_cast<int>(kSpeeds.size()) - 1);
  speed_ = static_cast<std::size_t>(chosen);
}

void ReplayPace::SetPaused(bool paused) {
  paused_ = paused;
  // Playing on starts from now, not from when it stood still.
  owed_ = 0.0;
}

int ReplayPace::Play(double elapsed, int steps, const std::function<std::optional<float>()>& next,
                     const std::function<void()>& play) {
  int played = 0;
  if (paused_) {
    for (; played < std::min(steps, kFramesAtMost) && next(); ++played) play();
    return played;
  }
  owed_ += elapsed * Speed();
  for (std::optional<float> seconds = next(); played < kFramesAtMost && seconds && *seconds <= owed_;
       seconds = next()) {
    owed_ -= *seconds;
    play();
    ++played;
  }
  // Far behind (a slow machine at 8 x), the replay plays on from here rather than racing to catch up.
  if (played == kFramesAtMost) owed_ = 0.0;
  return played;
}

int ReplayPace::PlayDrawnOnce(FrontEnd& host, double elapsed, int steps,
                              const std::function<std::optional<float>()>& next, const std::function<void()>& play) {
  host.HoldDrawing(true);
  const int played = Play(elapsed, steps, next, play);
  host.HoldDrawing(false);
  host.Frame(0.0f);
  return played;
}

}  // namespace Engine
