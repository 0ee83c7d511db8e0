#include "app/headless_session.h"

#include <chrono>

#include "engine/time.h"
#include "game/game_controller.h"
#include "game/generate_manager.h"
#include "game/static_manager.h"
#include "game/tower_size.h"
#include "platform/headless/headless_driver.h"

namespace {

// Time on a result before it is claimed, as a player would watch the result for a moment.
constexpr double kResultSeconds = 1.0;

}  // namespace

HeadlessSession::HeadlessSession(Engine::Scene& scene, Settings settings)
    : scene_(scene), settings_(std::move(settings)) {}

int HeadlessSession::LevelBlocksDestroyed() {
  const GameController* controller = GameController::Instance.Get();
  return controller ? controller->CurrNumberBlock : 0;
}

const char* HeadlessSession::State() const {
  if (result_ == Result::Won) return "won";
  if (result_ == Result::Lost) return "lost";
  const StaticManager* state = StaticManager::instance.Get();
  return state != nullptr && state->gameStatus == GameStatus::Ride ? "ride" : "menu";
}

bool HeadlessSession::IsFinished() const {
  return frames_ >= settings_.frames || (settings_.levels && wins_ + losses_ >= *settings_.levels);
}

void HeadlessSession::Run() {
  while (!IsFinished()) Step(Headless::kFrameTime);
}

void HeadlessSession::Step(float frameTime) {
  BeforeFrame(frameTime);
  const auto started = std::chrono::steady_clock::now();
  scene_.Frame(frameTime);
  const auto finished = std::chrono::steady_clock::now();
  frameMicros_.push_back(std::chrono::duration<double, std::micro>(finished - started).count());
  ++frames_;
  AfterFrame();
}

void HeadlessSession::BeforeFrame(float frameTime) {
  // Events due by the game time of the coming frame are raised in its input phase.
  const double coming = Engine::Time::GameTime() + frameTime * Engine::Time::TimeScale();
  for (; nextTouch_ < settings_.touches.size() && settings_.touches[nextTouch_].time <= coming + 1e-9; ++nextTouch_) {
    if (settings_.touches[nextTouch_].down) {
      scene_.GetInput().QueueFingerDown(0);
    } else {
      scene_.GetInput().QueueFingerUp(0);
    }
  }
  if (settings_.autoplay && result_ == Result::None) autoplayer_.BeforeFrame(scene_);
}

void HeadlessSession::NoteNewCharacter() {
  // Towers are built late in a frame or between frames, before physics moves the new character.
  const GameController* controller = GameController::Instance.Get();
  if (controller != nullptr && controller->CurrPlayerController &&
      !(controller->CurrPlayerController == character_.Get())) {
    character_ = controller->CurrPlayerController;
    playerStartY_ = character_->GetTransform().Position().y;
  }
}

void HeadlessSession::AfterFrame() {
  StaticManager* state = StaticManager::instance.Get();
  const GameController* controller = GameController::Instance.Get();
  if (state == nullptr || controller == nullptr) return;
  NoteNewCharacter();
  if (result_ != Result::None) {
    const bool lastResult = settings_.levels && wins_ + losses_ >= *settings_.levels;
    if (!lastResult && Engine::Time::UnscaledTime() - resultAt_ >= kResultSeconds) Claim();
    return;
  }
  if (!controller->FinishPlatform) return;  // no tower yet
  if (GameController::IsWin || !controller->CurrPlayerController) {
    result_ = GameController::IsWin ? Result::Won : Result::Lost;
    (result_ == Result::Won ? wins_ : losses_) += 1;
    resultAt_ = Engine::Time::UnscaledTime();
    return;
  }
  // The start button: play begins as soon as a tower stands.
  if (state->gameStatus == GameStatus::Menu) state->gameStatus = GameStatus::Ride;
}

void HeadlessSession::Claim() {
  StaticManager* state = StaticManager::instance.Get();
  GenerateManager* generator = GenerateManager::Instance.Get();
  if (state == nullptr || generator == nullptr) return;
  destroyedBlocks_ += LevelBlocksDestroyed();
  state->AddMoney(StaticManager::moneyCollectedOnLevel);
  if (result_ == Result::Won) {
    StaticManager::levelID = NextLevelNumber(StaticManager::levelID);
    state->SavePlayerData();
  }
  StaticManager::Restart();
  state->gameStatus = GameStatus::Ride;
  generator->RestartLevel();
  result_ = Result::None;
  NoteNewCharacter();
}
