// What the menu offers to watch of the kept replays: the best win, then the last levels played.
#include "app/watch_choices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/replay_files.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Kept replays of runs of these levels, oldest first, named as the game names them.
void Keep(const fs::path& dataDir, const std::vector<std::vector<PlayedLevel>>& runs) {
  // Made even when there are no runs, so "nothing kept" looks into an empty folder and not a
  // missing one.
  fs::create_directories(dataDir / kReplayFolder);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    Engine::Replay replay;
    // The most blocks in a win is given as 0 for every run, whatever its levels hold, so the best
    // win expected below has to be found from the levels themselves.
    replay.summary = ReplaySummary(static_cast<int>(runs[i].size()), 0, runs[i]);
    std::ofstream(dataDir / kReplayFolder / ("run-20261225-1200" + std::to_string(10 + i) + ".000.hdreplay"),
                  std::ios::binary)
        << Engine::EncodeReplay(replay);
  }
}

// The last two numbers follow from the level, so each level has its own stretch: level 4 gets 400
// and 450 when won, 400 and 420 when lost.
PlayedLevel Won(int level, int blocks) { return {level, true, blocks, 100u * level, 100u * level + 50}; }
PlayedLevel Lost(int level) { return {level, false, 3, 100u * level, 100u * level + 20}; }

TEST(WatchChoices, TheBestWinFirstThenTheLastLevelsNewestFirst) {
  struct Case {
    const char* what;
    std::vector<std::vector<PlayedLevel>> runs;
    std::vector<std::string> labels;
  };
  // The best win comes first, then at most five others, newest first. Of the eight levels in the
  // second case level 3 leads, 8 down to 4 follow without it, and 2 and 1 fall off the end. Where
  // two wins tie at 7 blocks, the newer one is the best and the older is listed as an ordinary
  // win.
  const std::vector<Case> cases{
      {"nothing kept", {}, {}},
      {"the best among the recent ones is not offered twice",
       {{Won(1, 40), Lost(2)}, {Won(3, 90), Won(4, 20), Lost(5)}, {Won(6, 30), Lost(7), Won(8, 12)}},
       {"BEST: LEVEL 3, 90 BLOCKS", "LEVEL 8 WON", "LEVEL 7 FAILED", "LEVEL 6 WON", "LEVEL 5 FAILED", "LEVEL 4 WON"}},
      {"the best long ago",
       {{Won(1, 99)}, {Lost(2), Won(3, 5), Won(4, 5), Won(5, 5), Won(6, 5), Won(7, 5)}},
       {"BEST: LEVEL 1, 99 BLOCKS", "LEVEL 7 WON", "LEVEL 6 WON", "LEVEL 5 WON", "LEVEL 4 WON", "LEVEL 3 WON"}},
      {"of equal wins, the newest",
       {{Won(1, 7)}, {Won(2, 7), Lost(3)}},
       {"BEST: LEVEL 2, 7 BLOCKS", "LEVEL 3 FAILED", "LEVEL 1 WON"}},
      {"no win: no best", {{Lost(1), Lost(2)}}, {"LEVEL 2 FAILED", "LEVEL 1 FAILED"}},
      {"a run that kept no levels offers none", {{}, {Won(1, 4)}, {}}, {"BEST: LEVEL 1, 4 BLOCKS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, since replays left by the one before would add to the
    // choices.
    const TempDirectory dataDir;
    Keep(dataDir.Path(), c.runs);
    EXPECT_EQ(WatchLabels(WatchChoices(dataDir.Path())), c.labels);
  }
}

TEST(WatchChoices, EachChoiceNamesItsReplayAndWhereItsLevelIs) {
  const TempDirectory dataDir;
  // The best win sits in the older run, so the choices go from the first replay to the second and
  // back: a choice that took its file from its neighbour would show up.
  Keep(dataDir.Path(), {{Won(1, 40), Lost(2)}, {Won(3, 10)}});
  // Beside them, what offers nothing: a file that is no replay, a half-written one.
  std::ofstream(dataDir.Path() / kReplayFolder / "run-20261225-120013.000.hdreplay") << "not a replay";
  std::ofstream(dataDir.Path() / kReplayFolder / "run-20261225-120014.000.hdreplay.part") << "HDREPLAY";
  const std::vector<WatchChoice> choices = WatchChoices(dataDir.Path());
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].replay.filename(), "run-20261225-120010.000.hdreplay");
  EXPECT_EQ(choices[0].level, Won(1, 40));
  EXPECT_EQ(choices[1].replay.filename(), "run-20261225-120011.000.hdreplay");
  EXPECT_EQ(choices[1].level, Won(3, 10));
  EXPECT_EQ(choices[2].level, Lost(2));
}

TEST(WatchChoices, ALevelTheSummaryCannotReadIsLeftOut) {
  Engine::Replay replay;
  replay.summary = ReplaySummary(1, 0, {Won(4, 12)});
  // A readable text is the level, "won" or "lost" in some form, and three numbers, with single
  // spaces between. The bad ones have a part missing, one too many, an unknown word, a doubled
  // space, a last number below the one before it (9, then 2), or one of twenty digits, too large
  // for 64 bits.
  for (const char* bad : {"", "x won 1 2 3", "4 draw 1 2 3", "4 won 1 2", "4 won 1 9 2", "4 won 1 2 3 4",
                          "4 won  1 2 3", "4 won 1 2 99999999999999999999"}) {
    replay.summary.push_back({"level", {}, bad});
  }
  // An entry with the right key that holds a number where the text should be.
  replay.summary.push_back({"level", 4, {}});
  // The summary is encoded and decoded first, so the entries are read as they would come from a
  // stored replay. One good level among the bad entries shows that these are skipped one by one
  // and do not spoil the rest.
  EXPECT_EQ(PlayedLevelsOf(Engine::DecodeReplayStart(Engine::EncodeReplay(replay))), std::vector{Won(4, 12)});
}

}  // namespace
