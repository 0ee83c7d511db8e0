#include "app/level_notes.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/replay_files.h"
#include "engine/log.h"
#include "game/game_controller.h"
#include "game/static_manager.h"

namespace {

// The frames of the menu a level's replay shows before the first level of a run: about a second of
// a window's.
constexpr std::uint64_t kMenuLeadInFrames = 60;

}  // namespace

int LevelNotes::LevelBlocksDestroyed() {
  const GameController* controller = GameController::Instance.Get();
  return controller ? controller->CurrNumberBlock : 0;
}

std::vector<Engine::ReplayStoredValue> LevelNotes::Summary() const {
  return ReplaySummary(wins_ + losses_, mostBlocksInAWin_, playedLevels_);
}

int LevelNotes::DestroyedBlocks() const { return destroyedBlocks_ + LevelBlocksDestroyed(); }

const char* LevelNotes::State() const {
  if (result_ == Result::Won) return "won";
  if (result_ == Result::Lost) return "lost";
  const StaticManager* state = StaticManager::instance.Get();
  return state != nullptr && state->gameStatus == GameStatus::Ride ? "ride" : "menu";
}

bool LevelNotes::AfterFixedFrame(std::uint64_t frame) {
  if (GameController::Instance.Get() == nullptr) return false;
  NoteNewCharacter();
  NotePlayBegun(frame);
  levelBlocks_ = LevelBlocksDestroyed();
  return NoteResult(frame);
}

void LevelNotes::NoteNewCharacter() {
  // Towers are built late in a frame or between frames, before physics moves the new character.
  const GameController* controller = GameController::Instance.Get();
  if (controller->CurrPlayerController && !(controller->CurrPlayerController == character_.Get())) {
    if (hadCharacter_) destroyedBlocks_ += levelBlocks_;
    hadCharacter_ = true;
    ++levelsBegun_;
    character_ = controller->CurrPlayerController;
    playerStartY_ = character_->GetTransform().Position().y;
    result_ = Result::None;
  }
}

void LevelNotes::NotePlayBegun(std::uint64_t frame) {
  const StaticManager* state = StaticManager::instance.Get();
  const bool inPlay = state != nullptr && state->gameStatus == GameStatus::Ride;
  // The first level of a run is begun from the menu, which is seen a moment before it; every later
  // one from the result window before it, which is not its own.
  if (inPlay && !inPlay_) {
    const std::uint64_t from = playedLevels_.empty() ? frame - std::min(frame, kMenuLeadInFrames) : frame;
    playing_ = {StaticManager::levelID, false, 0, from, 0};
  }
  inPlay_ = inPlay;
}

bool LevelNotes::NoteResult(std::uint64_t frame) {
  const GameController* controller = GameController::Instance.Get();
  // A character that is gone (it died) still counts: its loss is the result.
  if (result_ != Result::None || !controller->FinishPlatform || !hadCharacter_) return false;
  if (!GameController::IsWin && controller->CurrPlayerController) return false;
  result_ = GameController::IsWin ? Result::Won : Result::Lost;
  (result_ == Result::Won ? wins_ : losses_) += 1;
  if (result_ == Result::Won) mostBlocksInAWin_ = std::max(mostBlocksInAWin_, levelBlocks_);
  playing_.won = result_ == Result::Won;
  playing_.blocks = levelBlocks_;
  playing_.resultAt = frame;
  playedLevels_.push_back(playing_);
  Engine::Log::Info(fmt::format("Level {} {}", StaticManager::levelID, result_ == Result::Won ? "won" : "lost"));
  return true;
}
