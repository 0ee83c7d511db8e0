#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/autoplayer.h"
#include "app/frame_times.h"
#include "app/memory_by_result.h"
#include "app/played_level.h"
#include "app/touch_script.h"
#include "engine/front_end.h"
#include "engine/replay.h"
#include "game/player_controller.h"
#include "platform/headless/headless_driver.h"

// A run of the game without a person: it feeds scripted or autoplayed touches through the front
// end, as a finger would land, and counts the results the screens show.
class HeadlessSession {
 public:
  struct Settings {
    int frames = 0;  // stop after this many frames
    // or 3 s after this many results, the last one unclaimed, or once the game has stood still
    // (no block broken, no level begun, no result) for two minutes
    std::optional<int> levels;
    std::vector<ScriptedTouch> touches;
    bool autoplay = false;
    // Seconds of each frame of Run (and of a screenshot run's window).
    float frameTime = Headless::kFrameTime;
    // A recorded run's frames, played in place of the frame times and input above: each frame's
    // events go through the front end as they first did, and the frame runs for its recorded time.
    std::optional<Engine::ReplayFrameReader> replay;
  };

  // The front end the session plays through: a window's, or one with no screen.
  HeadlessSession(Engine::FrontEnd& host, Settings settings);

  // Runs frames of the settings' frame time on the headless screen (720 x 1280) until the session
  // is finished.
  void Run();
  float FrameTime() const { return settings_.frameTime; }
  // One frame of the given length on the screen the front end was given last: scripted or
  // autoplayed touches, then the front end's frame, run as fixed frames of the game with the result
  // rules after each.
  void Step(float frameTime);
  bool IsFinished() const;
  bool Replaying() const { return settings_.replay.has_value(); }
  // The recorded time of the replay's next frame; none past its last.
  std::optional<float> NextRecordedSeconds() const;

  int Frames() const { return frames_; }
  int Wins() const { return wins_; }
  int Losses() const { return losses_; }
  int DestroyedBlocks() const { return destroyedBlocks_ + LevelBlocksDestroyed(); }
  // The most blocks broken in one level that was won.
  int MostBlocksInAWin() const { return mostBlocksInAWin_; }
  // Each level that came to a result, with the frames (of Step) where its play began and ended.
  const std::vector<PlayedLevel>& PlayedLevels() const { return playedLevels_; }
  // "menu", "ride", "won" or "lost".
  const char* State() const;
  // Where the current character was placed when its tower was built.
  std::optional<float> PlayerStartY() const { return playerStartY_; }
  // The highest descent speed any character has reached, in units a second.
  float FastestDescent() const { return fastestDescent_; }
  // Wall times of the frames, in microseconds.
  const FrameTimes& FrameMicros() const { return frameMicros_; }
  // The longest stretch of unscaled time, in seconds, from the start or a result to the next
  // result or to now: how long the game went without reaching a result screen.
  double LongestWithoutResultSeconds() const;
  // The peak resident size between results, over the first hundred and the last hundred.
  const MemoryByResult& Memory() const { return memory_; }

 private:
  enum class Result { None, Won, Lost };

  void BeforeFrame(float frameTime);
  // The replay's frame of this step: its events are handed to the front end; gives its time.
  float PlayRecordedFrame();
  void AfterFrame();
  void NoteNewCharacter();
  void NotePlayBegun();
  bool AllResultsIn() const;
  bool StoodStill() const;
  void NoteResult();
  void NoteProgress();
  static int LevelBlocksDestroyed();

  Engine::FrontEnd& host_;
  Settings settings_;
  Autoplayer autoplayer_;
  std::size_t nextTouch_ = 0;
  int frames_ = 0;
  int wins_ = 0;
  int losses_ = 0;
  int destroyedBlocks_ = 0;  // of the levels before the current one
  int mostBlocksInAWin_ = 0;
  std::vector<PlayedLevel> playedLevels_;
  bool inPlay_ = false;
  PlayedLevel playing_;  // the level in play, or last in play
  int levelBlocks_ = 0;
  int levelsBegun_ = 0;
  Result result_ = Result::None;
  double lastResultAt_ = 0.0;
  double longestWithoutResult_ = 0.0;  // up to the last result
  double lastProgressAt_ = 0.0;
  int progressMark_ = 0;
  FrameTimes frameMicros_;
  MemoryByResult memory_;
  Engine::Ref<PlayerController> character_;
  bool hadCharacter_ = false;
  std::optional<float> playerStartY_;
  float fastestDescent_ = 0.0f;
};
