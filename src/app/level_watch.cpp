#include "app/level_watch.h"

#include <fmt/format.h>

#include <chrono>

#include "analytics/level_length_timer.h"
#include "app/replay_files.h"
#include "engine/random.h"
#include "engine/replay_recorder.h"
#include "scene/game_scene.h"
#include "scene/replay_start.h"

namespace {

// The way to the level plays this long between two looks at the window, so that it stays alive.
constexpr std::chrono::milliseconds kFindingSlice{25};

}  // namespace

void LevelWatch::HeardOnceThere::Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) {
  if (!finding_ || loop) speakers_.Play(sourceId, clip, loop, volume);
}

void LevelWatch::HeardOnceThere::PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume,
                                             float pitch) {
  if (!finding_) speakers_.PlayOneShot(sourceId, clip, volume, pitch);
}

LevelWatch::LevelWatch(const WatchChoice& choice, Engine::AudioOutput& speakers,
                       const std::function<Engine::FrontEnd::Draw(Engine::Scene&)>& drawing)
    : from_(choice.level.playFrom),
      resultAt_(choice.level.resultAt),
      audio_(speakers, finding_),
      publisher_(events_, [] { return Vantor::Scripts::Statlane::LevelLengthTimer::Value; }),
      facebook_(events_),
      analytics_({.publisher = &publisher_, .facebook = &facebook_}) {
  Engine::StreamedReplay replay = ReadReplayFile(choice.replay);
  frames_ = std::move(replay.frames);
  Engine::LoadReplayStart(store_, replay.start.start);
  Engine::Random::InitState(replay.start.seed);
  scene_ = std::make_unique<Engine::Scene>(Engine::SceneServices{store_, haptics_, audio_});
  BuildGameScene(*scene_, SceneOptionsOf(replay.start));
  host_ = std::make_unique<Engine::FrontEnd>(*scene_, drawing(*scene_));
  level_ = choice.level.level;
  banner_ = AddWatchingBanner(*scene_);
  if (banner_) banner_->SetText(fmt::format("FINDING LEVEL {}...", level_));
}

LevelWatch::~LevelWatch() {
  // The front end's drawing is the scene's: it goes first.
  host_.reset();
  scene_.reset();
}

void LevelWatch::PlayFrame() {
  const Engine::ReplayFrame frame = frames_.Next();
  host_->PlayEvents(frame);
  host_->Frame(frame.seconds);
  if (frames_.Position() > resultAt_) shownAfterResult_ += frame.seconds;
}

bool LevelWatch::Frame(double elapsed, int steps) {
  if (finding_) {
    // As fast as it goes, undrawn; the window shows where it has got to between slices.
    const auto until = std::chrono::steady_clock::now() + kFindingSlice;
    // Through the frame play began in, so that the first seen is the level's.
    const auto onTheWay = [this] { return frames_.Position() <= from_ && !frames_.AtEnd(); };
    host_->HoldDrawing(true);
    while (onTheWay() && std::chrono::steady_clock::now() < until) PlayFrame();
    host_->HoldDrawing(false);
    finding_ = onTheWay();
    if (!finding_ && banner_) banner_->SetText(fmt::format("LEVEL {} AGAIN: TAP TO LEAVE", level_));
    host_->Frame(0.0f);
    return true;
  }
  pace_.PlayDrawnOnce(
      *host_, elapsed, steps,
      [this]() -> std::optional<float> {
        if (frames_.AtEnd()) return std::nullopt;
        return frames_.Peek().seconds;
      },
      [this] { PlayFrame(); });
  if (frames_.AtEnd()) return false;
  return shownAfterResult_ < kAfterResultSeconds;
}
