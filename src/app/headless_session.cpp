#include "app/headless_session.h"

#include <algorithm>
#include <chrono>

#include "app/screen_finger.h"
#include "app/stop_signals.h"
#include "engine/time.h"
#include "platform/headless/headless_driver.h"

namespace {

// A headless run's screen: the interface's own reference size.
constexpr Engine::FrontEnd::Screen kHeadlessScreen{720.0f, 1280.0f, 720, 1280};
// After the last result the run goes on this long, unclaimed, so its window is seen whole.
constexpr double kLastResultSeconds = 3.0;
// A run that is to reach a number of results stops once nothing has happened for this long (no
// block broken, no level begun, no result): a game in play breaks a block every few seconds however
// tall its tower, so one that stands still this long will not end by itself.
constexpr double kStandingStillSeconds = 120.0;

}  // namespace

HeadlessSession::HeadlessSession(Engine::FrontEnd& host, Settings settings)
    : host_(host), settings_(std::move(settings)) {}

bool HeadlessSession::AllResultsIn() const {
  return settings_.levels && levels_.Wins() + levels_.Losses() >= *settings_.levels;
}

bool HeadlessSession::StoodStill() const {
  return settings_.levels && Engine::Time::UnscaledTime() - lastProgressAt_ >= kStandingStillSeconds;
}

bool HeadlessSession::IsFinished() const {
  if (settings_.replay && settings_.replay->AtEnd()) return true;
  return StopSignal() != 0 || frames_ >= settings_.frames || StoodStill() ||
         (AllResultsIn() && Engine::Time::UnscaledTime() - lastResultAt_ >= kLastResultSeconds);
}

double HeadlessSession::LongestWithoutResultSeconds() const {
  return std::max(longestWithoutResult_, Engine::Time::UnscaledTime() - lastResultAt_);
}

void HeadlessSession::Run() {
  while (!IsFinished()) {
    // A replay's screen is the one it recorded, set by its own events.
    if (!settings_.replay) host_.SetScreen(kHeadlessScreen);
    Step(settings_.frameTime);
  }
}

void HeadlessSession::Step(float frameTime) {
  using Clock = std::chrono::steady_clock;
  if (settings_.replay) {
    frameTime = PlayRecordedFrame();
  } else {
    BeforeFrame(frameTime);
  }
  const auto started = Clock::now();
  // The front end runs the frame's time as fixed frames of the game, and the result rules look at
  // the game after each: a tower built in the first of them is seen before physics moves its
  // character. Their own time is not the frame's.
  Clock::duration rules{};
  host_.Frame(frameTime, [&] {
    const auto begun = Clock::now();
    AfterFrame();
    rules += Clock::now() - begun;
  });
  const auto finished = Clock::now();
  frameMicros_.Add(std::chrono::duration<double, std::micro>(finished - started - rules).count());
  ++frames_;
}

std::optional<float> HeadlessSession::NextRecordedSeconds() const {
  if (!settings_.replay || settings_.replay->AtEnd()) return std::nullopt;
  return settings_.replay->Peek().seconds;
}

float HeadlessSession::PlayRecordedFrame() {
  const Engine::ReplayFrame frame = settings_.replay->Next();
  host_.PlayEvents(frame);
  return frame.seconds;
}

void HeadlessSession::BeforeFrame(float frameTime) {
  // The touches the coming frame's time takes in, each at its own time in it: the front end raises
  // it in the fixed frame of the game that holds that time. Scripts run on real time, as a finger
  // does: a touch can end a pause.
  const double begun = host_.GetScene().AdvancedSeconds();
  const double coming = begun + frameTime;
  for (; nextTouch_ < settings_.touches.size() && settings_.touches[nextTouch_].time <= coming + 1e-9; ++nextTouch_) {
    const ScriptedTouch& touch = settings_.touches[nextTouch_];
    QueueFinger(host_, touch.down, touch.at.value_or(LowerMiddle(host_.Interface())), touch.time - begun);
  }
  if (settings_.autoplay && !AllResultsIn()) autoplayer_.BeforeFrame(host_);
}

void HeadlessSession::NoteResult() {
  longestWithoutResult_ = std::max(longestWithoutResult_, Engine::Time::UnscaledTime() - lastResultAt_);
  lastResultAt_ = Engine::Time::UnscaledTime();
  // The peak since the last result covers this level's tower from its build to its end.
  if (const std::optional<long> peak = ReadPeakResidentKb()) memory_.Note(*peak);
  RestartPeakResident();
}

void HeadlessSession::NoteProgress() {
  // Each of these only ever adds up.
  const int mark = levels_.DestroyedBlocks() + levels_.LevelsBegun() + levels_.Wins() + levels_.Losses();
  if (mark != progressMark_) {
    progressMark_ = mark;
    lastProgressAt_ = Engine::Time::UnscaledTime();
  }
}

void HeadlessSession::AfterFrame() {
  if (levels_.AfterFixedFrame(static_cast<std::uint64_t>(frames_))) NoteResult();
  if (const PlayerController* character = levels_.Character()) {
    fastestDescent_ = std::max(fastestDescent_, character->DescentSpeed());
  }
  NoteProgress();
}
