/*
 * Turns the event log and the stored counters into a player's statistics and prints them as text.
 * ComputePlayerStats passes once over the events, counting starts, wins and failures per level and
 * gathering result times, then reads three counters from the store. FormatPlayerStats lays these
 * out as a table with a total row, followed by the median time and the counters.
 */
#include "analytics/player_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analytics/statlane_manager.h"

namespace Analytics {
namespace {

using Vantor::Scripts::Statlane::StatlaneManager;

// The whole text must be a number that fits: "12" gives 12, while "12a", "" and an overflowing
// value give nothing.
std::optional<long long> AsNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps a missing key apart from a stored 0, which Counter prints differently.
std::optional<int> Stored(const Engine::KeyValueStore& store, const std::string& key) {
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetInt(key, 0);
}

// Strings come back without quotes and other values as their JSON, so a level logged as 5 or as
// "5" gets the same key.
std::string Text(const Engine::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.is_null() ? std::string() : value.dump();
}

// Starts without a result don't count: 2 wins and 1 failure give 67%, however many starts there
// were. The dash avoids dividing by zero.
std::string WinRate(const PlayerStats::Level& level) {
  const int results = level.wins + level.failures;
  if (results == 0) return "-";
  return fmt::format("{}%", static_cast<int>(std::lround(100.0 * level.wins / results)));
}

std::string Counter(const std::optional<int>& value) { return value ? std::to_string(*value) : "none yet"; }

}  // namespace

// Compares by value, so "9" comes before "10", which plain text order would reverse. "7" and "07"
// count as equal.
bool PlayerStats::ByNumber::operator()(const std::string& a, const std::string& b) const {
  const std::optional<long long> left = AsNumber(a);
  const std::optional<long long> right = AsNumber(b);
  if (left && right) return *left < *right;
  if (left || right) return left.has_value();  // numbers before anything else
  return a < b;
}

PlayerStats::Level PlayerStats::Total() const {
  Level total;
  for (const auto& [number, level] : levels) {
    total.starts += level.starts;
    total.wins += level.wins;
    total.failures += level.failures;
  }
  return total;
}

// Sorts a copy, leaving the log's order alone. Times of 10, 20 and 40 give 20; 10, 20, 30 and 40
// give 25, the mean of the middle two.
std::optional<float> PlayerStats::MedianResultSeconds() const {
  if (resultSeconds.empty()) return std::nullopt;
  std::vector<float> sorted = resultSeconds;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0f;
}

PlayerStats ComputePlayerStats(const std::vector<RecordedEvent>& events, const Engine::KeyValueStore& store) {
  PlayerStats stats;
  for (const RecordedEvent& event : events) {
    if (event.sdk != "publisher" || !event.parameters.is_object()) continue;
    // An event with no level is counted under the empty text.
    const std::string level = Text(event.parameters.value("level", Engine::Json()));
    if (event.name == "game_started") {
      stats.levels[level].starts += 1;
    } else if (event.name == "game_finished") {
      const Engine::Json complete = event.parameters.value("levelComplete", Engine::Json());
      // Without a clear outcome the result is skipped whole, its time included.
      if (!complete.is_boolean()) continue;
      (complete.get<bool>() ? stats.levels[level].wins : stats.levels[level].failures) += 1;
      const Engine::Json seconds = event.parameters.value("levelSeconds", Engine::Json());
      // A result with no time still counts as a win or failure, so there can be fewer times than
      // results.
      if (seconds.is_number()) stats.resultSeconds.push_back(seconds.get<float>());
    }
  }
  stats.totalLevelStartCounter = Stored(store, StatlaneManager::kTotalLevelStartCounterKey);
  stats.levelIncrementalNumber = Stored(store, StatlaneManager::kLevelIncrementalNumberKey);
  stats.levelPreviousNumber = Stored(store, StatlaneManager::kLevelPreviousNumberKey);
  return stats;
}

std::string FormatPlayerStats(const PlayerStats& stats) {
  std::string out =
      fmt::format("{:>8}  {:>7}  {:>6}  {:>8}  {:>8}\n", "Level", "Starts", "Wins", "Failures", "Win rate");
  auto row = [&](const std::string& name, const PlayerStats::Level& level) {
    out += fmt::format("{:>8}  {:>7}  {:>6}  {:>8}  {:>8}\n", name, level.starts, level.wins, level.failures,
                       WinRate(level));
  };
  for (const auto& [number, level] : stats.levels) row(number, level);
  row("All", stats.Total());
  out += "\n";
  if (const std::optional<float> median = stats.MedianResultSeconds()) {
    out += fmt::format("Median level time: {} s over {} results\n", *median, stats.resultSeconds.size());
  } else {
    out += "Median level time: no results yet\n";
  }
  out += fmt::format("Levels started, replays included: {}\n", Counter(stats.totalLevelStartCounter));
  out += fmt::format("Starts of a new level number: {}\n", Counter(stats.levelIncrementalNumber));
  out += fmt::format("Last level number started: {}\n", Counter(stats.levelPreviousNumber));
  return out;
}

}  // namespace Analytics
