#pragma once

#include <functional>
#include <memory>

#include "analytics/analytics_sdks.h"
#include "analytics/event_log.h"
#include "analytics/local_facebook_sdk.h"
#include "analytics/local_publisher_sdk.h"
#include "app/haptic_counter.h"
#include "app/watch_choices.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/memory_store.h"
#include "engine/replay.h"
#include "engine/replay_pace.h"
#include "engine/scene.h"
#include "engine/ui/label.h"

// A kept level watched again. Its run is played from its start, unseen and unheard, as fast as
// the machine goes, up to where the level's play began (PlayedLevel); from there at the recorded pace
// (faster, slower or standing still, as asked) to a moment after its result. It plays in a scene of
// its own, on a store in memory and with analytics of its own, so that nothing of the player's is
// read or written: the player's game is built again after it.
class LevelWatch {
 public:
  // The drawing of its scene, by the window. Throws Engine::ReplayError when the replay cannot
  // be played.
  LevelWatch(const WatchChoice& choice, Engine::AudioOutput& speakers,
             const std::function<Engine::FrontEnd::Draw(Engine::Scene&)>& drawing);
  ~LevelWatch();
  LevelWatch(const LevelWatch&) = delete;
  LevelWatch& operator=(const LevelWatch&) = delete;

  Engine::FrontEnd& Host() { return *host_; }
  Engine::ReplayPace& Pace() { return pace_; }
  // Still on the way to the level: nothing of it is heard, and the pace is not yet its own.
  bool FindingTheLevel() const { return finding_; }
  // One display frame, `elapsed` real seconds long (`steps` frames stepped while paused); false
  // once the level has been seen to its result, and a moment more.
  bool Frame(double elapsed, int steps = 0);

  // Recorded time shown after its result, for its window to be seen.
  static constexpr double kAfterResultSeconds = 3.0;

 private:
  // Sound, but for the one-shots of the way to the level (a long run's would all sound at once);
  // its music plays on.
  class HeardOnceThere final : public Engine::AudioOutput {
   public:
    HeardOnceThere(Engine::AudioOutput& speakers, const bool& finding) : speakers_(speakers), finding_(finding) {}
    void Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) override;
    void PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume, float pitch) override;
    void Stop(int sourceId) override { speakers_.Stop(sourceId); }

   private:
    Engine::AudioOutput& speakers_;
    const bool& finding_;
  };

  void PlayFrame();

  std::uint64_t from_;
  std::uint64_t resultAt_;
  bool finding_ = true;
  double shownAfterResult_ = 0.0;
  Engine::ReplayFrameReader frames_;
  Engine::MemoryStore store_;
  HapticCounter haptics_;
  HeardOnceThere audio_;
  Analytics::MemoryEventLog events_;
  Analytics::LocalPublisherSdk publisher_;
  Analytics::LocalFacebookSdk facebook_;
  Analytics::Sdks::Installation analytics_;
  std::unique_ptr<Engine::Scene> scene_;
  std::unique_ptr<Engine::FrontEnd> host_;
  Engine::Ref<Engine::UI::Label> banner_;
  int level_ = 0;
  Engine::ReplayPace pace_;
};
