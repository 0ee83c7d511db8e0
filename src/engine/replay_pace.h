#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace Engine {

class FrontEnd;

// How a person watches a replay: its frames at the pace they were recorded, faster or slower,
// standing still, or a frame at a time. One front end's display frame may play several recorded
// frames, or none.
class ReplayPace {
 public:
  static constexpr std::array<float, 6> kSpeeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f};

  // Faster by this many of kSpeeds' steps (slower when negative), within them.
  void ChangeSpeed(int steps);
  float Speed() const { return kSpeeds[speed_]; }
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // One display frame, `elapsed` real seconds long: plays (`play`) each recorded frame the time
  // covers at the chosen speed, what is left over carried to the next, or while paused the `steps`
  // asked for. `next` gives the recorded time of the next frame, none past the last. However fast,
  // a display frame plays at most kFramesAtMost. Gives how many it played.
  int Play(double elapsed, int steps, const std::function<std::optional<float>()>& next,
           const std::function<void()>& play);

  // As Play, each recorded frame played undrawn through the front end, which then draws once where
  // they stand (a frame of no time runs none of the game's): drawing each would slow a slow
  // machine's display frames further, until the replay fell ever further behind.
  int PlayDrawnOnce(FrontEnd& host, double elapsed, int steps, const std::function<std::optional<float>()>& next,
                    const std::function<void()>& play);

  static constexpr int kFramesAtMost = 1000;

 private:
  std::size_t speed_ = 2;  // 1 x
  bool paused_ = false;
  double owed_ = 0.0;  // recorded seconds due and not played yet
};

}  // namespace Engine
