// Which replays the data directory keeps: the runs of the last twenty levels played, the newest
// run whatever it holds, and the best win; half-written files go, unreadable ones stay.
#include "app/replay_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// What one earlier run leaves in its summary: how many levels reached a result, and the most
// blocks in a win, where 0 stands for no win.
struct PastRun {
  int results;
  int mostBlocksInAWin;
};

// The runs' replays, oldest first, named as the game names them; gives their names.
std::vector<std::string> Write(const fs::path& dataDir, const std::vector<PastRun>& runs) {
  // Opening an ofstream does not create folders, so the replay folder has to exist first.
  fs::create_directories(dataDir / kReplayFolder);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    Engine::Replay replay;
    replay.summary = ReplaySummary(runs[i].results, runs[i].mostBlocksInAWin, {});
    // Starting at 10 keeps the seconds at two digits, so the names sort as text from oldest to
    // newest: run 0 is 120010 and run 24 is 120034.
    const std::string name = "run-20261225-1200" + std::to_string(10 + i) + ".000.hdreplay";
    std::ofstream(dataDir / kReplayFolder / name, std::ios::binary) << Engine::EncodeReplay(replay);
    names.push_back(name);
  }
  return names;
}

// Directory iteration has no fixed order; a set makes the comparison independent of it.
std::set<std::string> Left(const fs::path& dataDir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dataDir / kReplayFolder)) names.insert(entry.path().filename());
  return names;
}

TEST(ReplayFiles, TheLastTwentyLevelsTheNewestRunAndTheBestWinAreKept) {
  struct Case {
    const char* what;
    std::vector<PastRun> runs;  // oldest first
    std::vector<int> kept;      // by place
  };
  // Twenty-five runs of one level each. The last twenty levels are places 5 to 24, and place 2
  // stays as well for its win of 400 blocks.
  std::vector<PastRun> daily(25, PastRun{1, 10});
  daily[2].mostBlocksInAWin = 400;
  std::vector<int> lastTwenty{2};
  for (int i = 5; i < 25; ++i) lastTwenty.push_back(i);
  // Levels are counted back from the newest run until twenty are reached, and the run that reaches
  // them is kept whole. With 5, 30 and 5 levels, the newest two make 35, so place 0 goes; with 30,
  // 5 and 5, the newest two make 10, so the long run is still needed.
  const std::vector<Case> cases{
      {"a level a run, the best long ago", daily, lastTwenty},
      {"runs that played nothing, but the newest", {{1, 5}, {0, 0}, {0, 0}, {2, 9}, {0, 0}}, {0, 3, 4}},
      {"the run that reaches twenty stays whole", {{5, 1}, {30, 2}, {5, 1}}, {1, 2}},
      {"a long run, then short ones", {{30, 1}, {5, 2}, {5, 3}}, {0, 1, 2}},
      {"no win at all: the newest twenty levels alone", {{12, 0}, {12, 0}, {12, 0}}, {1, 2}},
      {"two best wins alike, long ago: the newer of them", {{1, 400}, {1, 400}, {20, 1}, {1, 1}}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    const std::vector<std::string> names = Write(dir.Path(), c.runs);
    PruneReplays(dir.Path());
    std::set<std::string> expected;
    for (const int place : c.kept) expected.insert(names[static_cast<std::size_t>(place)]);
    EXPECT_EQ(Left(dir.Path()), expected);
  }
}

// Both added files carry earlier times than the valid run, so the unreadable one does not survive
// by being the newest.
TEST(ReplayFiles, AHalfWrittenReplayGoesAndOneThatCannotBeReadStays) {
  TempDirectory dir;
  const std::vector<std::string> names = Write(dir.Path(), {{1, 1}});
  std::ofstream(dir.Path() / kReplayFolder / "run-20261225-110000.000.hdreplay.part") << "HDREPLAY";
  std::ofstream(dir.Path() / kReplayFolder / "run-20261225-110001.000.hdreplay") << "not a replay";
  PruneReplays(dir.Path());
  EXPECT_EQ(Left(dir.Path()), (std::set<std::string>{names[0], "run-20261225-110001.000.hdreplay"}));
}

}  // namespace
