#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/autoplayer.h"
#include "app/frame_times.h"
#include "app/level_notes.h"
#include "app/memory_by_result.h"
#include "app/touch_script.h"
#include "engine/front_end.h"
#include "engine/replay.h"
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
  // The levels played, their frames counted in Steps.
  const LevelNotes& Levels() const { return levels_; }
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
  void BeforeFrame(float frameTime);
  // The replay's frame of this step: its events are handed to the front end; gives its time.
  float PlayRecordedFrame();
  void AfterFrame();
  bool AllResultsIn() const;
  bool StoodStill() const;
  void NoteResult();
  void NoteProgress();

  Engine::FrontEnd& host_;
  Settings settings_;
  Autoplayer autoplayer_;
  std::size_t nextTouch_ = 0;
  int frames_ = 0;
  LevelNotes levels_;
  double lastResultAt_ = 0.0;
  double longestWithoutResult_ = 0.0;  // up to the last result
  double lastProgressAt_ = 0.0;
  int progressMark_ = 0;
  FrameTimes frameMicros_;
  MemoryByResult memory_;
  float fastestDescent_ = 0.0f;
};
