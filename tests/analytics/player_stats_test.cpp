// A player's figures from the kept reports and the stored counters.

#include "analytics/player_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/statlane_manager.h"
#include "engine/memory_store.h"

namespace {

using Analytics::RecordedEvent;
using Vantor::Scripts::Statlane::StatlaneManager;

// The figures tested here do not depend on when an event happened, so "t" fills the time field.
RecordedEvent Started(const std::string& level) { return {"t", "publisher", "game_started", {{"level", level}}}; }

RecordedEvent Finished(const std::string& level, bool won, float seconds) {
  return {"t", "publisher", "game_finished", {{"levelComplete", won}, {"level", level}, {"levelSeconds", seconds}}};
}

TEST(PlayerStats, CountsStartsWinsAndFailuresPerLevelInNumberOrderWithTheMedianTime) {
  Engine::MemoryStore store;
  // The stored counters are separate from the event list: the 4 and the 10 come back in the last
  // two lines of the formatted text.
  store.SetInt(StatlaneManager::kTotalLevelStartCounterKey, 4);
  store.SetInt(StatlaneManager::kLevelIncrementalNumberKey, 3);
  store.SetInt(StatlaneManager::kLevelPreviousNumberKey, 10);
  // Level 2 has two starts, one failure and one win; level 10 has a start and a win; level 9 is
  // started but has no result. The Facebook event must not count towards any level.
  const std::vector<RecordedEvent> events{
      Started("2"),
      Finished("2", false, 4.0f),
      Started("2"),
      Finished("2", true, 9.0f),
      Started("10"),
      Finished("10", true, 30.0f),
      Started("9"),
      {"t", "facebook", "init", Engine::Json::object()},
      {"t", "publisher", "game_finished", Engine::Json::array()},  // unreadable: skipped
  };
  const Analytics::PlayerStats stats = Analytics::ComputePlayerStats(events, store);

  std::vector<std::string> order;
  for (const auto& [number, level] : stats.levels) order.push_back(number);
  // Levels sort by number: compared as plain strings, "10" would come before "2".
  EXPECT_EQ(order, (std::vector<std::string>{"2", "9", "10"}));
  EXPECT_EQ(stats.levels.at("2").starts, 2);
  EXPECT_EQ(stats.levels.at("2").wins, 1);
  EXPECT_EQ(stats.levels.at("2").failures, 1);
  EXPECT_EQ(stats.levels.at("9").starts, 1);
  EXPECT_EQ(stats.Total().wins, 2);
  // The results took 4, 9 and 30 seconds, so the middle one is 9.
  EXPECT_EQ(stats.MedianResultSeconds(), 9.0f);

  const std::string text = Analytics::FormatPlayerStats(stats);
  // One win in two results gives 50%.
  EXPECT_NE(text.find("       2        2       1         1       50%"), std::string::npos) << text;
  // Level 9 has no result to divide by, so a dash takes the place of a rate.
  EXPECT_NE(text.find("       9        1       0         0         -"), std::string::npos) << text;
  // Starts add up to 2 + 1 + 1 = 4. The rate is taken over results, not starts: 2 wins of 3 is
  // 67%, where 2 of 4 would be 50%.
  EXPECT_NE(text.find("     All        4       2         1       67%"), std::string::npos) << text;
  EXPECT_NE(text.find("Median level time: 9 s over 3 results"), std::string::npos) << text;
  EXPECT_NE(text.find("Levels started, replays included: 4"), std::string::npos) << text;
  EXPECT_NE(text.find("Last level number started: 10"), std::string::npos) << text;
}

TEST(PlayerStats, AnEvenNumberOfResultsTakesTheMeanOfTheMiddleTwoAndNothingIsEmpty) {
  Engine::MemoryStore store;
  Analytics::PlayerStats stats =
      Analytics::ComputePlayerStats({Finished("1", true, 2.0f), Finished("1", true, 5.0f)}, store);
  // The middle two are 2 and 5, and their mean is 3.5.
  EXPECT_EQ(stats.MedianResultSeconds(), 3.5f);
  EXPECT_FALSE(stats.Empty());
  EXPECT_TRUE(Analytics::ComputePlayerStats({}, store).Empty());
  // Without results the median is an empty optional, not 0.
  EXPECT_FALSE(Analytics::ComputePlayerStats({}, store).MedianResultSeconds());
}

}  // namespace
