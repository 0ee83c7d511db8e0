#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/played_level.h"
#include "engine/object.h"
#include "engine/replay.h"
#include "game/player_controller.h"

// The levels of a run as its screens show them, noted after each fixed frame of the game: the
// towers built, where each level's play began, its result and the blocks it broke. The desktop's
// sessions and the page keep their replays' summaries from it.
class LevelNotes {
 public:
  // After a fixed frame of the game played in the run's frame `frame` (counted from 0); true when a
  // level came to its result in it.
  bool AfterFixedFrame(std::uint64_t frame);

  int Wins() const { return wins_; }
  int Losses() const { return losses_; }
  int DestroyedBlocks() const;
  // The most blocks broken in one level that was won.
  int MostBlocksInAWin() const { return mostBlocksInAWin_; }
  // Each level that came to a result, with the frames where its play began and its result came.
  const std::vector<PlayedLevel>& PlayedLevels() const { return playedLevels_; }
  int LevelsBegun() const { return levelsBegun_; }
  // What the run came to, as its replay keeps it (ReplaySummary).
  std::vector<Engine::ReplayStoredValue> Summary() const;
  // "menu", "ride", "won" or "lost".
  const char* State() const;
  // The character of the tower standing, and where it was placed when the tower was built.
  PlayerController* Character() const { return character_.Get(); }
  std::optional<float> PlayerStartY() const { return playerStartY_; }

 private:
  enum class Result { None, Won, Lost };

  void NoteNewCharacter();
  void NotePlayBegun(std::uint64_t frame);
  bool NoteResult(std::uint64_t frame);
  static int LevelBlocksDestroyed();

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
  Engine::Ref<PlayerController> character_;
  bool hadCharacter_ = false;
  std::optional<float> playerStartY_;
};
